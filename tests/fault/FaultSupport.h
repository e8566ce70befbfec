#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/mount.h>

#include "support/TempFolder.h"

// What the fault tests share: a scratch folder, mounts made and undone by the test, and each of
// the program's writers run with a valid input against a path of the test's choosing.
namespace linderia::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder : public TempFolder {
public:
    ScratchFolder() : TempFolder("linderia-fault-") {}

    // The folder `name` inside this one, made with its parents.
    std::string folder(const std::string& name) const
    {
        const auto full = path() / name;
        std::filesystem::create_directories(full);
        return full.string();
    }
};

inline std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A mount on `where` that is undone when the object goes. Mounting needs privileges that a
// test machine may not grant: `error()` then tells why and the test skips.
class ScopedMount {
public:
    // A tmpfs of `bytes` bytes.
    static ScopedMount tmpfs(const std::string& where, std::size_t bytes)
    {
        const std::string options = "size=" + std::to_string(bytes);
        ScopedMount mount(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
            mount.error_ = std::strerror(errno);
        return mount;
    }

    // `source` seen read-only at `where`.
    static ScopedMount readOnlyBind(const std::string& source, const std::string& where)
    {
        ScopedMount mount(where);
        if (::mount(source.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            mount.error_ = std::strerror(errno);
            return mount;
        }
        const unsigned long flags = MS_BIND | MS_REMOUNT | MS_RDONLY;
        if (::mount(nullptr, where.c_str(), nullptr, flags, nullptr) != 0)
            mount.error_ = std::strerror(errno);
        return mount;
    }

    ScopedMount(ScopedMount&& other) noexcept
        : where_(std::move(other.where_)), error_(std::move(other.error_))
    {
        other.where_.clear();
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount()
    {
        if (!where_.empty())
            ::umount2(where_.c_str(), MNT_DETACH);
    }

    bool mounted() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    explicit ScopedMount(std::string where) : where_(std::move(where)) {}
    std::string where_;
    std::string error_;
};

// One of the program's writers, run with a valid input so that only the destination can make it
// fail. `save` throws PlatformError when the file cannot be written.
struct Writer {
    const char* name;
    std::function<void(const std::string& path)> save;
};

// "Crear GML", "Agrupar GMLs" and the coordinate file's "Guardar". The grouping's two input
// files are made in `inputs` at once, so that later limits on writing hit only the save.
std::vector<Writer> allWriters(const std::string& inputs);

// A valid GML of one parcel as "Crear GML" writes it, for the readers' tests.
std::string parcelGml(const std::string& reference);

}  // namespace linderia::test
