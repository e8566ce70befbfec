// Every writer against a destination that refuses the file: a read-only place, and a disk that
// fills up while the file is written. The save must fail with an error naming the file and must
// leave an earlier file of that name exactly as it was, with no temporary file behind.
#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "FaultSupport.h"
#include "parcel/Errors.h"

namespace linderia::test {
namespace {

constexpr const char* kEarlier = "contenido anterior\n";

// Runs `writer` into `path` and checks it failed with an error that names the file.
void expectRefused(const Writer& writer, const std::string& path)
{
    try {
        writer.save(path);
        ADD_FAILURE() << writer.name << " saved into " << path;
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos)
            << writer.name << ": " << error.what();
    }
}

void expectEarlierFileAlone(const std::string& folder, const std::string& earlier,
                            std::vector<std::string> expectedNames, const char* writer)
{
    EXPECT_EQ(readBytes(earlier), kEarlier) << "in case " << writer;
    std::vector<std::string> names = namesIn(folder);
    std::sort(names.begin(), names.end());
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(names, expectedNames) << "in case " << writer;
}

TEST(SaveIntoReadOnlyPlace, FileWhereAFolderIsExpected)
{
    ScratchFolder scratch;
    const std::string notAFolder = scratch.write("no-es-carpeta.txt", kEarlier);
    for (const Writer& writer : allWriters(scratch.folder("entradas"))) {
        expectRefused(writer, notAFolder + "/salida.gml");
        EXPECT_EQ(readBytes(notAFolder), kEarlier) << "in case " << writer.name;
    }
}

TEST(SaveIntoReadOnlyPlace, FolderOfTheProcFileSystem)
{
    ScratchFolder scratch;
    const std::string path = "/proc/linderia-" + std::to_string(::getpid()) + ".gml";
    for (const Writer& writer : allWriters(scratch.folder("entradas"))) {
        expectRefused(writer, path);
        EXPECT_FALSE(std::filesystem::exists(path)) << "in case " << writer.name;
    }
}

TEST(SaveIntoReadOnlyPlace, ReadOnlyMountKeepsTheEarlierFile)
{
    ScratchFolder scratch;
    const std::string folder = scratch.folder("destino");
    const std::string earlier = ScratchFolder::writeAt(folder + "/salida.gml", kEarlier);
    const std::string view = scratch.folder("vista");
    const ScopedMount mount = ScopedMount::readOnlyBind(folder, view);
    if (!mount.mounted())
        GTEST_SKIP() << "cannot mount a read-only view here: " << mount.error();

    for (const Writer& writer : allWriters(scratch.folder("entradas"))) {
        expectRefused(writer, view + "/salida.gml");
        expectEarlierFileAlone(folder, earlier, {"salida.gml"}, writer.name);
    }
}

// Fills every byte left on the file system of `folder` with one file.
void fillUp(const std::string& folder)
{
    std::ofstream filler(folder + "/relleno", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
}

TEST(SaveOntoFullDisk, SmallFileSystemFilledUp)
{
    ScratchFolder scratch;
    const std::vector<Writer> writers = allWriters(scratch.folder("entradas"));
    const std::string folder = scratch.folder("lleno");
    const ScopedMount mount = ScopedMount::tmpfs(folder, 64 * 1024);
    if (!mount.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << mount.error();
    const std::string earlier = ScratchFolder::writeAt(folder + "/salida.gml", kEarlier);
    fillUp(folder);

    for (const Writer& writer : writers) {
        expectRefused(writer, earlier);
        expectEarlierFileAlone(folder, earlier, {"salida.gml", "relleno"}, writer.name);
    }
}

// A file size limit with its signal ignored makes write() fail with EFBIG once the file would
// pass the limit, as a full disk fails it part-way; it works without any privilege.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(SaveOntoFullDisk, WriteFailsPartWay)
{
    ScratchFolder scratch;
    const std::vector<Writer> writers = allWriters(scratch.folder("entradas"));
    const std::string folder = scratch.folder("destino");
    const std::string earlier = ScratchFolder::writeAt(folder + "/salida.gml", kEarlier);

    for (const Writer& writer : writers) {
        {
            // Every writer's output is longer than this; the earlier file is shorter.
            const FileSizeLimit limit(64);
            expectRefused(writer, earlier);
        }
        expectEarlierFileAlone(folder, earlier, {"salida.gml"}, writer.name);
    }
}

}  // namespace
}  // namespace linderia::test
