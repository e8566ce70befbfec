#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace linderia::test {

// A fresh folder under the system's temporary folder, removed with everything in it. Its name
// begins with `prefix`, so that a folder a crashed test leaves behind tells who left it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "linderia-test-")
    {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / (prefix + std::to_string(seed()));
        } while (!std::filesystem::create_directory(path_));
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

    // The full name of `name` inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // The names of the files and folders directly inside, in no set order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        return found;
    }

    // Writes `bytes` exactly as given into `name` and returns its full name.
    std::string write(const std::string& name, std::string_view bytes) const
    {
        return writeAt(file(name), bytes);
    }

    // Writes `bytes` exactly as given into the file `full`, wherever it is, and returns its name.
    static std::string writeAt(const std::string& full, std::string_view bytes)
    {
        std::ofstream out(full, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << "cannot write fixture " << full;
        return full;
    }

private:
    std::filesystem::path path_;
};

// The bytes of a file, or an empty text when it cannot be read.
inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace linderia::test
