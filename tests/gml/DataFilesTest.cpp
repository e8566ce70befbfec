// Where the programs find their templates, help and schemas: an installed tree moved to any
// prefix finds its own data, and the working directory comes first for the templates only.
#include "gml/DataFiles.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gml/BuildInfo.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Runs the test from `folder` and goes back to where it was at the end.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& folder) : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~WorkingDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// An installation unpacked under an unusual prefix: the programs in <prefix>/bin, their data
// where the installation puts it relative to them, and an unrelated folder to start from.
class DataFiles : public ::testing::Test {
protected:
    TempFolder tree{"linderia-prefix-"};
    fs::path bin = tree.path() / "bin";
    fs::path data = (bin / dataFolderFromPrograms()).lexically_normal();
    fs::path elsewhere = tree.path() / "elsewhere";

    void SetUp() override
    {
        fs::create_directories(bin);
        fs::create_directories(data / "schemas");
        fs::create_directories(elsewhere);
        TempFolder::writeAt((data / kSingleTemplateName).string(), "<instalada/>");
        TempFolder::writeAt((data / "schemas" / "catalog.xml").string(), "<catalog/>");
    }
};

TEST_F(DataFiles, InstalledTreeFindsItsDataFromAnyWorkingDirectory)
{
    ASSERT_TRUE(data.string().rfind(tree.path().string(), 0) == 0)
        << "the data folder must sit under the prefix, not at " << data;
    const WorkingDirectory in(elsewhere);

    EXPECT_EQ(findDataFile(kSingleTemplateName, bin.string()),
              (data / kSingleTemplateName).string());
    EXPECT_EQ(findInstalledData("schemas", bin.string()), (data / "schemas").string());
}

TEST_F(DataFiles, WorkingDirectoryComesFirstForTemplatesButNeverForInstalledData)
{
    const std::string own =
        TempFolder::writeAt((elsewhere / kSingleTemplateName).string(), "<propia/>");
    fs::create_directories(elsewhere / "schemas");
    const WorkingDirectory in(elsewhere);

    const auto found = findDataFile(kSingleTemplateName, bin.string());
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, own)) << *found;
    EXPECT_EQ(findInstalledData("schemas", bin.string()), (data / "schemas").string());
}

TEST_F(DataFiles, BesideTheProgramComesBeforeTheInstalledPlace)
{
    // A build tree keeps its data beside its programs.
    TempFolder::writeAt((bin / kSingleTemplateName).string(), "<junto/>");
    const WorkingDirectory in(elsewhere);

    EXPECT_EQ(findDataFile(kSingleTemplateName, bin.string()),
              (bin / kSingleTemplateName).string());
    const std::vector<std::string> folders = installedDataFolders(bin.string());
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], bin.string());
    EXPECT_EQ(folders[1], data.string());
    EXPECT_EQ(folders[2], configuredDataFolder());
    EXPECT_EQ(installedDataFolders(""), std::vector<std::string>{configuredDataFolder()});
}

TEST_F(DataFiles, AFolderIsNeverTakenForATemplate)
{
    fs::create_directories(elsewhere / kSingleTemplateName);
    const WorkingDirectory in(elsewhere);

    EXPECT_EQ(findDataFile(kSingleTemplateName, bin.string()),
              (data / kSingleTemplateName).string());
}

}  // namespace
}  // namespace linderia
