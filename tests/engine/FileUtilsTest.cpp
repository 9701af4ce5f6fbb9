#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// An assets folder with files of the same name in several places, a folder outside it with
// a file that must stay out of reach, and an extra folder the program may name itself.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(root() / "a.txt", "root");
        writeFile(root() / "image/a.txt", "image");
        writeFile(root() / "image/only-image.txt", "only image");
        writeFile(root() / "hd/a.txt", "hd");
        writeFile(root() / "blob.bin", std::string("\x89PNG\0\r\n", 7));
        writeFile(temp.path() / "outside/secret.txt", "secret");
        writeFile(temp.path() / "extra/extra.txt", "extra");
        files()->setAssetsRoot(root().string());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    FileUtils* files() { return FileUtils::getInstance(); }
    std::filesystem::path root() const { return temp.path() / "assets"; }

    TempDir temp;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    std::string extra = temp / "extra";
    struct Case {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string expected;  // below the temporary folder; "" for not found
    } cases[] = {
        {{}, "a.txt", "assets/a.txt"},
        {{"image"}, "a.txt", "assets/image/a.txt"},
        {{"hd", "image"}, "a.txt", "assets/hd/a.txt"},
        {{"image", "hd"}, "a.txt", "assets/image/a.txt"},
        {{"hd", "image"}, "only-image.txt", "assets/image/only-image.txt"},
        {{"hd/"}, "a.txt", "assets/hd/a.txt"},
        {{"missing", "image"}, "a.txt", "assets/image/a.txt"},
        // Not under image/image/, so the root answers.
        {{"image"}, "image/a.txt", "assets/image/a.txt"},
        {{extra, "image"}, "extra.txt", "extra/extra.txt"},
        {{"image"}, "./hd/../a.txt", "assets/image/a.txt"},
        // Climbing out of a search path is fine while the name stays in the assets folder.
        {{"image"}, "../hd/a.txt", "assets/hd/a.txt"},
        {{}, "missing.txt", ""},
        {{"image"}, "hd", ""},  // a folder is not a file
        {{"image"}, "", ""},
    };
    for (const Case& c : cases) {
        files()->setSearchPaths(c.searchPaths);
        std::string expected = c.expected.empty() ? "" : temp / c.expected;
        startLogCapture();
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files()->isFileExist(c.name), !expected.empty()) << c.name;
        EXPECT_EQ(stopLogCapture(), "") << c.name;
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesInsideTheSearchedFoldersAreFound) {
    files()->addSearchPath(temp / "extra");
    for (const std::string& path :
         {temp / "assets/hd/a.txt", temp / "extra/extra.txt", temp / "assets/image/../a.txt"}) {
        EXPECT_EQ(files()->fullPathForFilename(path),
                  std::filesystem::path(path).lexically_normal().string());
    }
    // What a lookup returns can be looked up again.
    std::string found = files()->fullPathForFilename("hd/a.txt");
    EXPECT_EQ(files()->fullPathForFilename(found), found);
}

TEST_F(FileUtilsTest, NamesThatLeadOutOfTheAssetsFolderAreRefused) {
    files()->setSearchPaths({"image", temp / "extra"});
    std::string secret = temp / "outside/secret.txt";
    const std::string names[] = {
        "../outside/secret.txt",
        "image/../../outside/secret.txt",
        "hd/../../outside/./secret.txt",
        secret,
        temp / "assets/../outside/secret.txt",
        "/etc/passwd",
        std::string("a.txt\0/../../outside/secret.txt", 31),
    };
    for (const std::string& name : names) {
        startLogCapture();
        EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
        EXPECT_EQ(files()->getStringFromFile(name), "") << name;
        std::string log = stopLogCapture();
        EXPECT_EQ(lineCount(log), 2) << log;  // one line for each of the two calls
        EXPECT_NE(log.find("FileUtils: refused the data file name"), std::string::npos) << log;
    }
}

TEST_F(FileUtilsTest, TheProgramsOwnFoldersMayLieAnywhere) {
    // The assets root itself given as a path with "..", and a search path outside it.
    files()->setAssetsRoot(temp / "extra/../assets");
    files()->setSearchPaths({"../outside"});
    EXPECT_EQ(files()->fullPathForFilename("secret.txt"), temp / "outside/secret.txt");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), temp / "assets/a.txt");
    // Yet a name still cannot climb out of the folder it is looked up in.
    startLogCapture();
    EXPECT_EQ(files()->fullPathForFilename("../extra/extra.txt"), "");
    EXPECT_EQ(lineCount(stopLogCapture()), 1);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndNothingForMissingOnes) {
    files()->addSearchPath("image");
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "image");
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), std::string("\x89PNG\0\r\n", 7));
    startLogCapture();
    EXPECT_EQ(files()->getStringFromFile("nothing.txt"), "");
    EXPECT_EQ(stopLogCapture(), "");
}

TEST_F(FileUtilsTest, SearchPathsAreKeptOnceEach) {
    files()->addSearchPath("image");
    files()->addSearchPath("hd");
    files()->addSearchPath("image");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"image", "hd"}));
    files()->setSearchPaths({"hd"});
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"hd"});
}

TEST(FileUtilsDirectoryOfTest, KeepsTheFolderPartWithItsSlash) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"image/Fish1.plist", "image/"}, {"Fish1.plist", ""},    {"a/b/c.png", "a/b/"},
        {"/abs/file", "/abs/"},          {"folder/", "folder/"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::directoryOf(c.path), c.folder) << c.path;
    }
}

}  // namespace
