/*
 * Checks that the settings store's path and the accepted layout format follow the identity the
 * program sets. Each case installs an identity and points environment variables into a temporary
 * folder, then asks UserDefault where its file would go and parses a tiny layout. The storage path
 * is shared state, so the fixture resets it on both sides of a case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "TestIdentity.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/LayoutDescription.h"

using namespace engine;
using engine::test::ScopedIdentity;

namespace {

const AppIdentity kOtherProgram{.organization = "acme",
                                .application = "reef",
                                .storeFileName = "reef.db",
                                .dataDirVariable = "REEF_DATA",
                                .layoutFormat = "reef-layout"};

// The smallest layout that reads, with just the format left open, so the result hangs on that name
// alone.
bool parses(const std::string& format) {
    ui::LayoutNode root;
    return ui::LayoutDescription::parse(
        R"({"format": ")" + format + R"(", "version": 1, "root": {"type": "Node"}})", "a.csb",
        root);
}

class AppIdentityTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::useDefaultStoragePath(); }
    void TearDown() override { UserDefault::useDefaultStoragePath(); }
    TempDir temp;
};

// The engine takes every name from the program: nothing of the game is left in it.
TEST_F(AppIdentityTest, TheStoreAndTheLayoutsFollowTheProgramsNames) {
    ScopedIdentity names(kOtherProgram);
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    // Set as a decoy: the paths expected below never lead into this folder.
    ScopedEnv game("TIDECATCH_DATA_DIR", (temp / "game").c_str());
    {
        // With the program's own variable unset, the path is built from XDG_DATA_HOME,
        // organization, application and file name. The block ends before the variable gets a
        // value.
        ScopedEnv own("REEF_DATA", nullptr);
        EXPECT_EQ(UserDefault::resolveFilePath(), temp / "xdg/acme/reef/reef.db");
    }
    ScopedEnv own("REEF_DATA", (temp / "own").c_str());
    // The program's variable wins over XDG_DATA_HOME, and the file sits directly in that folder,
    // with no acme/reef below it.
    EXPECT_EQ(UserDefault::resolveFilePath(), temp / "own/reef.db");

    EXPECT_TRUE(parses("reef-layout"));
    startLogCapture();
    EXPECT_FALSE(parses("tidecatch-layout"));
    EXPECT_NE(stopLogCapture().find("a.csb: format: expected \"reef-layout\""), std::string::npos);
}

// A program that names nothing still runs: the store keeps to memory (it has no folder to
// go to) and layouts need only say some format.
TEST_F(AppIdentityTest, WithoutNamesTheStoreKeepsToMemoryAndAnyFormatReads) {
    ScopedIdentity names(AppIdentity{});
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    ScopedEnv game("TIDECATCH_DATA_DIR", (temp / "game").c_str());
    // Empty even though XDG_DATA_HOME is set: without names there is no folder to build under it.
    EXPECT_EQ(UserDefault::resolveFilePath(), "");
    UserDefault::setStoragePath(temp / "given");
    // A folder given by hand still works, with settings.sqlite as the file name when the identity
    // has none.
    EXPECT_EQ(UserDefault::resolveFilePath(), temp / "given/settings.sqlite");

    EXPECT_TRUE(parses("anything"));
    startLogCapture();
    ui::LayoutNode root;
    // Any format name will do, but leaving the key out is still refused.
    EXPECT_FALSE(
        ui::LayoutDescription::parse(R"({"version": 1, "root": {"type": "Node"}})", "b.csb", root));
    EXPECT_NE(stopLogCapture().find("b.csb: format"), std::string::npos);
}

}  // namespace
