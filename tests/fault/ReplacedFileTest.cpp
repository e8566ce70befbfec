// A file replaced or cut short by another program while this one holds it: what was loaded
// stays valid, and a reader part-way through the file ends cleanly.
#include <string>

#include <unistd.h>

#include "FaultSupport.h"
#include "gml/XmlDocument.h"
#include "io/LineReader.h"
#include "support/XmlValues.h"

namespace linderia::test {
namespace {

// Another program saving over `path` (a new file renamed into place) or rewriting it in place.
void replaceByRename(const std::string& path, const std::string& bytes)
{
    ScratchFolder::writeAt(path + ".nuevo", bytes);
    std::filesystem::rename(path + ".nuevo", path);
}

void rewriteInPlace(const std::string& path, const std::string& bytes)
{
    ScratchFolder::writeAt(path, bytes);
}

TEST(FileReplacedWhileLoaded, DocumentKeepsTheLoadedContent)
{
    for (const bool inPlace : {false, true}) {
        ScratchFolder scratch;
        const std::string path = scratch.write("parcela.gml", parcelGml("ANTES"));
        xml::Document doc;
        doc.loadFile(path);
        const pugi::xml_node id = buscaNodo("localId", doc);
        const pugi::xml_node ring = buscaNodo("gml:posList", doc);
        ASSERT_TRUE(id && ring);
        const std::optional<std::string> ringText = test::readValue(ring);

        const std::string replacement = parcelGml("DESPUES");
        if (inPlace)
            rewriteInPlace(path, "<roto");
        else
            replaceByRename(path, replacement);

        EXPECT_EQ(test::readValue(id), "ANTES") << "in place: " << inPlace;
        EXPECT_EQ(test::readValue(ring), ringText) << "in place: " << inPlace;
        EXPECT_NE(doc.saveString().find(">ANTES<"), std::string::npos) << "in place: " << inPlace;
        if (inPlace)
            continue;
        // Loading again reads the new file.
        doc.loadFile(path);
        EXPECT_EQ(test::readValue(buscaNodo("localId", doc)), "DESPUES");
    }
}

std::string numberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(440000 + i) + " " + std::to_string(4470000 + i) + "\n";
    return text;
}

// More lines than one read of the reader's buffer holds, so that it reads again after the change.
constexpr int kManyLines = 50000;

TEST(FileReplacedWhileRead, LineReaderGoesOnWithTheFileItOpened)
{
    ScratchFolder scratch;
    const std::string path = scratch.write("coordenadas.txt", numberedLines(kManyLines));
    LineReader reader = LineReader::openOrThrow(path);
    std::string line;
    ASSERT_TRUE(reader.next(line));

    replaceByRename(path, "otro contenido\n");

    std::string last = line;
    while (reader.next(line))
        last = line;
    EXPECT_EQ(reader.lineNumber(), static_cast<std::size_t>(kManyLines));
    EXPECT_EQ(last, "490000 4520000");
}

TEST(FileReplacedWhileRead, LineReaderEndsWhenTheFileIsCutShort)
{
    ScratchFolder scratch;
    const std::string path = scratch.write("coordenadas.txt", numberedLines(kManyLines));
    LineReader reader = LineReader::openOrThrow(path);
    std::string line;
    ASSERT_TRUE(reader.next(line));

    ASSERT_EQ(::truncate(path.c_str(), 0), 0);

    // What the buffer already held is read; then the file simply ends.
    while (reader.next(line))
        EXPECT_FALSE(line.empty());
    EXPECT_GT(reader.lineNumber(), 1u);
    EXPECT_LT(reader.lineNumber(), static_cast<std::size_t>(kManyLines));
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace linderia::test
