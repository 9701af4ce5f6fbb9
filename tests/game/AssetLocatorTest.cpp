#include "app/AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A prefix as an install lays it out, a portable folder and a build tree with its sources.
class AssetLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"prefix/bin", "prefix/share/tidecatch", "portable/assets",
                                   "build", "source/assets", "given"}) {
            fs::create_directories(_dir.path() / folder);
        }
    }
    std::string at(const char* name) const { return (_dir.path() / name).string(); }
    AssetLocator locator(const char* binary) const {
        AssetLocator l;
        l.binaryDir = at(binary);
        l.installedPath = "../share/tidecatch";
        l.buildDir = at("build");
        l.sourceAssets = at("source/assets");
        return l;
    }

    TempDir _dir;
};

}  // namespace

TEST_F(AssetLocatorTest, FindsTheFolderInItsOrder) {
    struct Case {
        const char* name;
        const char* binary;
        const char* option;
        const char* expect;  // relative to the test folder; "" for none
        AssetLocator::Origin origin;
    };
    using O = AssetLocator::Origin;
    const Case cases[] = {
        {"installed: bin/../share/tidecatch", "prefix/bin", "", "prefix/share/tidecatch",
         O::Installed},
        {"--assets wins over the install", "prefix/bin", "given", "given", O::Option},
        {"a portable folder beside the binary", "portable", "", "portable/assets", O::BesideBinary},
        {"the build tree uses its sources", "build", "", "source/assets", O::SourceTree},
        // A binary outside its build tree never reaches for the sources it was built from,
        // so a broken install cannot hide behind them.
        {"an installed binary never uses the sources", "given", "", "", O::None},
    };
    for (const Case& c : cases) {
        AssetLocator l = locator(c.binary);
        l.option = *c.option ? at(c.option) : "";
        AssetLocator::Result found = l.locate();
        EXPECT_EQ(found.path, *c.expect ? at(c.expect) : "") << c.name;
        EXPECT_EQ(found.origin, c.origin) << c.name;
    }
}

TEST_F(AssetLocatorTest, TheInstalledLayoutGoesBeforeAPortableFolder) {
    fs::create_directories(_dir.path() / "prefix/bin/assets");
    EXPECT_EQ(locator("prefix/bin").locate().origin, AssetLocator::Origin::Installed);
    fs::remove_all(_dir.path() / "prefix/share");
    EXPECT_EQ(locator("prefix/bin").locate().origin, AssetLocator::Origin::BesideBinary);
}

TEST_F(AssetLocatorTest, SaysWhereItLookedAndWhereItRuns) {
    std::string looked = locator("given").whereLooked();
    EXPECT_NE(looked.find(at("share/tidecatch")), std::string::npos) << looked;
    EXPECT_NE(looked.find(at("given/assets")), std::string::npos) << looked;
    EXPECT_EQ(looked.find("source"), std::string::npos) << looked;
    // The test binary itself lives in the build tree, where /proc/self/exe says.
    std::string self = AssetLocator::runningBinaryDir(nullptr);
    EXPECT_TRUE(fs::exists(fs::path(self) / "game_tests")) << self;
}
