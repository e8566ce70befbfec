// A large file's text is parsed in place and the schema validation reads the file again: what it
// reads must be the text first read, piece by piece, and a file changed in between must be told.

#include "check/detail/SourceText.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/FileCheck.h"
#include "check/GmlCheck.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

constexpr const char* kChanged =
    "El archivo ha cambiado mientras se comprobaba: vuelva a comprobarlo.";

// `size` bytes of lines of different lengths, so that no piece boundary falls anywhere special.
std::string textOf(std::size_t size)
{
    std::string text;
    for (std::size_t line = 0; text.size() < size; ++line)
        text += std::to_string(line * 7919) + std::string(line % 37, 'x') + '\n';
    text.resize(size);
    return text;
}

// Everything a reader gives, asking `length` bytes at a time.
std::string readAll(SourceText::Reader& reader, std::size_t length)
{
    std::string read;
    std::vector<char> piece(length);
    while (const std::size_t count = reader.read(piece.data(), length))
        read.append(piece.data(), count);
    return read;
}

class SourceTextTest : public ::testing::Test {
protected:
    // The reading of `text` written to `name`, as readGmlSource keeps it.
    FileReading written(const std::string& name, const std::string& text)
    {
        return {folder.write(name, text), text.size(), checksumOf(text)};
    }

    linderia::test::TempFolder folder{"linderia-source-text-"};
};

TEST_F(SourceTextTest, AFileReadAgainGivesItsTextWhateverThePieces)
{
    // Shorter than a piece of the reader's, several pieces and a tail, a whole number of pieces.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{100}, std::size_t{700'001}, std::size_t{512} << 10}) {
        const std::string text = textOf(size);
        const SourceText source(written("texto.gml", text));
        for (const std::size_t length : {std::size_t{1}, std::size_t{4000}, std::size_t{1} << 20}) {
            if (length == 1 && size > 100'000)
                continue;
            SourceText::Reader reader = source.reader();
            EXPECT_EQ(readAll(reader, length), text) << size << " bytes by " << length;
            EXPECT_TRUE(reader.intact()) << size << " bytes by " << length;
        }
        const std::optional<SourceText::Whole> whole = source.whole();
        ASSERT_TRUE(whole) << size;
        EXPECT_EQ(whole->bytes, text) << size;
    }
}

TEST_F(SourceTextTest, AFileThatNoLongerHoldsTheTextFirstReadIsTold)
{
    const std::string text = textOf(700'001);
    struct Change {
        const char* what;
        void (*make)(const std::string& path, const std::string& text);
    };
    const Change changes[] = {
        {"first byte",
         [](const std::string& path, const std::string& original) {
             linderia::test::TempFolder::writeAt(path, "#" + original.substr(1));
         }},
        {"a byte in the middle",
         [](const std::string& path, const std::string& original) {
             std::string changed = original;
             changed[350'000] ^= 1;
             linderia::test::TempFolder::writeAt(path, changed);
         }},
        {"last byte",
         [](const std::string& path, const std::string& original) {
             linderia::test::TempFolder::writeAt(path,
                                                 original.substr(0, original.size() - 1) + "#");
         }},
        {"one byte less",
         [](const std::string& path, const std::string& original) {
             linderia::test::TempFolder::writeAt(path, original.substr(0, original.size() - 1));
         }},
        {"one byte more",
         [](const std::string& path, const std::string& original) {
             linderia::test::TempFolder::writeAt(path, original + "\n");
         }},
        {"removed",
         [](const std::string& path, const std::string&) { std::filesystem::remove(path); }},
        {"a folder in its place",
         [](const std::string& path, const std::string&) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const Change& change : changes) {
        std::filesystem::remove_all(folder.file("texto.gml"));
        const SourceText source(written("texto.gml", text));
        change.make(folder.file("texto.gml"), text);
        SourceText::Reader reader = source.reader();
        readAll(reader, 4000);
        EXPECT_FALSE(reader.intact()) << change.what;
        // Stopped before the end, as a parser that gives up does.
        SourceText::Reader stopped = source.reader();
        char first[10];
        stopped.read(first, sizeof first);
        EXPECT_FALSE(stopped.intact()) << change.what << ", read in part";
        EXPECT_FALSE(source.whole()) << change.what;
    }
}

// `text` made larger than readGmlSource keeps a file's reading from by a comment of many lines
// before the first `before`, so that what follows is far from the first line.
std::string padded(std::string text, const std::string& before)
{
    std::string comment = "<!--\n";
    while (comment.size() < kReadAgainFrom)
        comment += "relleno de una descarga larga\n";
    comment += "-->\n";
    text.insert(text.find(before), comment);
    return text;
}

// The clean parcel, and the cadastre's download, made large.
std::string largeParcel()
{
    return padded(test::cleanParcel(), "<gml:featureMember");
}

std::string largeDownload()
{
    return padded(test::readText(LINDERIA_TESTS_DIR "/data/descarga_wfs.gml"), "<member>");
}

// A violation of the schema and one of the checker's own rules, both placed on their lines.
std::string withFaults(std::string text)
{
    text = test::replaced(
        text, "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>",
        "<cp:beginLifespanVersion>2024-13-45T00:00:00</cp:beginLifespanVersion>");
    return test::replaced(text, "<cp:label/>", "<cp:label/><cp:otro/>");
}

TEST_F(SourceTextTest, ALargeFileIsCheckedAsItsTextIs)
{
    for (const std::string& text : {largeParcel(), withFaults(largeParcel()), largeDownload()}) {
        const std::string path = folder.write("parcela.gml", text);
        ASSERT_TRUE(readGmlSource(path).file) << "the file is read again, not copied";
        const std::vector<Finding> fromText = checkGml({GmlSource{"parcela.gml", text}});
        const FilesCheck fromFile = checkGmlFiles({{path, "parcela.gml"}});
        EXPECT_EQ(test::describe(fromFile.findings), test::describe(fromText));
    }
    // The faults planted are found, the schema's on its line.
    const std::vector<Finding> faults =
        checkGmlFiles({{folder.write("parcela.gml", withFaults(largeParcel())), "parcela.gml"}})
            .findings;
    ASSERT_EQ(faults.size(), 2u) << test::describe(faults);
    EXPECT_NE(test::describe(faults).find("2024-13-45"), std::string::npos)
        << test::describe(faults);
    EXPECT_NE(test::describe(faults).find("<cp:otro>"), std::string::npos)
        << test::describe(faults);
    for (const Finding& finding : faults) {
        if (finding.line) {
            EXPECT_GT(*finding.line, 30000) << test::describe(faults);
        }
    }
}

TEST_F(SourceTextTest, AFileChangedWhileCheckedGetsAnErrorInsteadOfTheSchemasFindings)
{
    // A collection is validated as it is read; a download through libxml2's tree.
    for (const std::string& text : {largeParcel(), largeDownload()}) {
        const std::string path = folder.write("parcela.gml", text);
        GmlSource source = readGmlSource(path);
        source.name = "parcela.gml";
        // Rewritten by another program after it was read: one byte changed.
        std::string rewritten = text;
        rewritten[rewritten.find("<cp:areaValue")] = '!';
        linderia::test::TempFolder::writeAt(path, rewritten);

        std::vector<GmlSource> sources;
        sources.push_back(std::move(source));
        const std::vector<Finding> findings = checkGml(std::move(sources));
        const std::vector<Finding> asRead = checkGml({GmlSource{"parcela.gml", text}});
        ASSERT_EQ(findings.size(), asRead.size() + 1) << test::describe(findings);
        int changed = 0;
        for (const Finding& finding : findings) {
            if (finding.message == kChanged) {
                ++changed;
                EXPECT_EQ(finding.severity, Severity::Error);
                EXPECT_EQ(finding.file, "parcela.gml");
            }
        }
        EXPECT_EQ(changed, 1) << test::describe(findings);
    }
}

}  // namespace
}  // namespace linderia::check
