// The desktop icon's files are the icon's alone: the same bytes whatever the generator drew
// before them, so a change to other art leaves them as committed.

#include "Art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(IconTest, FilesDoNotDependOnWhatWasDrawnBefore) {
    const fs::path dir =
        fs::temp_directory_path() / ("assetgen-icons-" + std::to_string(::getpid()));
    ASSERT_TRUE(ag::writeIcons((dir / "first").string(), "icon"));
    {
        // more art between the two, as when a picture gains a layer
        ag::Image other(8, 8);
        ag::Ctx cr(other);
    }
    ASSERT_TRUE(ag::writeIcons((dir / "second").string(), "icon"));
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir / "first")) {
        if (!e.is_regular_file())
            continue;
        ++files;
        const fs::path relative = fs::relative(e.path(), dir / "first");
        EXPECT_TRUE(contents(e.path()) == contents(dir / "second" / relative))
            << relative << " differs";
    }
    EXPECT_EQ(files, 4);  // 64, 128 and 256 pixels, and the scalable one
    fs::remove_all(dir);
}

}  // namespace
