/*
 * Checks how the folder for a program's state is chosen from the environment and how it is made on
 * disk. The first test only computes paths, under variables that ScopedEnv sets for each case. The
 * second creates nested folders inside a temporary one, reads their mode bits back with stat, and
 * then makes creation fail.
 */
#include "engine/io/StateDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(StateDirectoryTest, FollowsTheXdgRules) {
    struct Case {
        const char* name;
        const char* stateHome;  // $XDG_STATE_HOME; nullptr: unset
        const char* home;       // $HOME
        const char* expect;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME wins", "/xdg/state", "/home/ann", "/xdg/state/game"},
        {"unset: the home's .local/state", nullptr, "/home/ann", "/home/ann/.local/state/game"},
        {"empty counts as unset", "", "/home/ann", "/home/ann/.local/state/game"},
        {"a relative one is ignored", "state", "/home/ann", "/home/ann/.local/state/game"},
    };
    for (const Case& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.stateHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(StateDirectory::pathFor("game"), c.expect) << c.name;
    }
    // Without $HOME the password database still knows the user's home.
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    std::string fromPasswd = StateDirectory::pathFor("game");
    // Searching backwards from position 0 can match only at index 0, so this requires an absolute
    // path.
    EXPECT_EQ(fromPasswd.rfind('/', 0), 0u) << fromPasswd;
    EXPECT_NE(fromPasswd.find("/.local/state/game"), std::string::npos) << fromPasswd;
}

TEST(StateDirectoryTest, MakesTheFolderForTheUserAloneOrSaysWhyNot) {
    TempDir dir;
    std::string error;
    std::string nested = dir / "a/b/game";
    ASSERT_TRUE(StateDirectory::create(nested, error)) << error;
    // The parents made on the way must be as private as the last folder, so each level is looked
    // at.
    for (const char* made : {"a", "a/b", "a/b/game"}) {
        struct stat info {};
        ASSERT_EQ(stat((dir.path() / made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(StateDirectory::create(nested, error)) << "an existing folder is fine";

    writeFile(dir.path() / "file", "in the way");
    // A regular file can neither hold a folder nor be taken for one, and the message has to name
    // what is in the way.
    EXPECT_FALSE(StateDirectory::create(dir / "file/game", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(StateDirectory::create(dir / "file", error));
    EXPECT_FALSE(StateDirectory::create("", error));
}
