/*
 * Exercises the file calls of sys on a real disk, in a folder whose own name has accents. The
 * fixture makes that folder inside a temporary one before a test, and file() builds the paths in
 * it. Files are written through AtomicFile or raw descriptors and read back through readAll(), so
 * writing and reading check each other. Where a refusal is expected, errno is read straight after
 * the failed call, before another call can change it.
 */
#include "sys/Files.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/AtomicFile.h"
#include "io/LineReader.h"
#include "support/TempFolder.h"

namespace linderia::sys {
namespace {

// Names with accents, as the users' folders and files have them.
const std::string kFolderName = "Obra en Peñas de San Ándres";
const std::string kFileName = "Peñas_Ávila.gml";

class SysFiles : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = utf8Of(scratch_.path()) + "/" + kFolderName;
        // create_directory gives false for a folder that already exists, so this also demands a
        // fresh start.
        ASSERT_TRUE(std::filesystem::create_directory(pathOf(folder_)));
    }

    std::string file(const std::string& name) const { return folder_ + "/" + name; }

    static std::string readAll(const std::string& path)
    {
        const int descriptor = openForReading(path);
        EXPECT_GE(descriptor, 0) << path;
        std::string text;
        char buffer[256];
        // Reads in pieces of up to 256 bytes until readSome gives 0 or less, so a failed read ends
        // the loop as the end of the file does and shows as a shorter text.
        for (std::ptrdiff_t got; (got = readSome(descriptor, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        closeFile(descriptor);
        return text;
    }

    test::TempFolder scratch_{"linderia-sys-"};
    std::string folder_;
};

TEST_F(SysFiles, AccentedNamesAreWrittenListedAndReadBackAsTheyWereGiven)
{
    AtomicFile out(file(kFileName));
    out.write("a\r\nb\n");
    out.commit();

    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder_)))
        listed.push_back(utf8Of(entry.path().filename()));
    // Exactly one entry: after commit() no temporary file is left beside the real one.
    EXPECT_EQ(listed, std::vector<std::string>{kFileName});

    // Bytes as written: no CR LF translation either way.
    EXPECT_EQ(readAll(file(kFileName)), "a\r\nb\n");
    FileStatus status;
    ASSERT_TRUE(statusOf(file(kFileName), status));
    EXPECT_TRUE(status.regular);
    // a, CR, LF, b, LF: five bytes. Turning LF into CR LF on writing would give seven.
    EXPECT_EQ(status.size, 5u);
    LineReader reader = LineReader::openOrThrow(file(kFileName));
    std::string_view line;
    // The line comes without its ending, CR as well as LF.
    ASSERT_TRUE(reader.nextView(line));
    EXPECT_EQ(line, "a");
}

TEST_F(SysFiles, ReplacingAnExistingFileLeavesOnlyTheNewText)
{
    const std::string target = file(kFileName);
    const std::string replacement = file("nuevo.tmp");
    for (const auto& [path, text] :
         {std::pair{target, "antes"}, std::pair{replacement, "después"}}) {
        const int descriptor = createExclusive(path);
        ASSERT_GE(descriptor, 0) << path;
        // The size counts bytes, not letters: "después" has seven letters and eight bytes in
        // UTF-8.
        const std::string bytes = text;
        ASSERT_EQ(writeSome(descriptor, bytes.data(), bytes.size()),
                  static_cast<std::ptrdiff_t>(bytes.size()));
        EXPECT_EQ(flushToDisk(descriptor), 0);
        EXPECT_EQ(closeFile(descriptor), 0);
    }
    ASSERT_EQ(replaceFile(replacement, target), 0);
    EXPECT_EQ(readAll(target), "después");
    EXPECT_FALSE(std::filesystem::exists(pathOf(replacement)));
}

TEST_F(SysFiles, ExclusiveCreationRefusesATakenName)
{
    const int first = createExclusive(file(kFileName));
    ASSERT_GE(first, 0);
    // Closed before the second try, so the refusal comes from the name being taken and not from an
    // open descriptor.
    closeFile(first);
    // Cleared so that EEXIST below can come only from the second creation.
    errno = 0;
    EXPECT_LT(createExclusive(file(kFileName)), 0);
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(SysFiles, AFolderIsNotOpenedForReading)
{
    errno = 0;
    const int descriptor = openForReading(folder_);
    if (descriptor >= 0) {
        // POSIX opens a folder; the status then tells it apart, as LineReader checks.
        FileStatus status;
        ASSERT_TRUE(statusOf(descriptor, status));
        EXPECT_TRUE(status.directory);
        closeFile(descriptor);
    } else {
        EXPECT_EQ(errno, EISDIR);
    }
    EXPECT_LT(openForReading(file("no existe.gml")), 0);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace linderia::sys
