/*
 * Loads the shipped atlases, layouts and particle files through the engine's loaders and fails on
 * a null or false result or on a logged line. File names are gathered by folder and ending first;
 * then the log is captured while they load, join the running scene where they are nodes, and run
 * for half a second. Without an assets folder the fixture skips the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/LayoutLoader.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The files of one kind under a folder of the shipped assets, as names relative to it.
std::vector<std::string> shippedFiles(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    fs::path dir = fs::path(TIDECATCH_ASSET_DIR) / folder;
    // With an error_code a folder that cannot be opened does not throw: the loop has nothing to
    // walk and the list comes back empty.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        std::string name = entry.path().filename().string();
        // The strict size check leaves out a file named just ".plist" and keeps the subtraction
        // from wrapping below zero.
        if (entry.is_regular_file() && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            names.push_back(folder + "/" + name);
        }
    }
    return names;
}

// The data that ships with the game, read through the engine's loaders as the game reads
// it: every atlas, layout and particle file loads without a single log line.
class ShippedDataTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!fs::is_directory(fs::path(TIDECATCH_ASSET_DIR) / "ccsResources")) {
            GTEST_SKIP() << "no assets folder at " << TIDECATCH_ASSET_DIR;
        }
        FileUtils* files = FileUtils::getInstance();
        files->setAssetsRoot(TIDECATCH_ASSET_DIR);
        files->setSearchPaths(
            {"image", "music/fish", "music/bg", "music/sound", "fonts", "config", "Particle"});
    }
};

}  // namespace

TEST_F(ShippedDataTest, AtlasesLayoutsAndParticleFilesLoadCleanly) {
    std::vector<std::string> atlases = shippedFiles("image", ".plist");
    std::vector<std::string> layouts = shippedFiles("ccsResources", ".csb");
    std::vector<std::string> particles = shippedFiles("Particle", ".plist");
    // An empty list would let its loop below pass without loading a single file.
    EXPECT_FALSE(atlases.empty());
    EXPECT_FALSE(layouts.empty());
    EXPECT_FALSE(particles.empty());

    startLogCapture();
    for (const std::string& atlas : atlases) {
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) << atlas;
    }
    for (const std::string& layout : layouts) {
        Node* root = ui::LayoutLoader::createNode(layout);
        EXPECT_NE(root, nullptr) << layout;
        if (root) {
            scene->addChild(root);
        }
    }
    for (const std::string& file : particles) {
        ParticleSystem* system = ParticleSystem::create(file);
        EXPECT_NE(system, nullptr) << file;
        if (system) {
            EXPECT_NE(system->getTexture(), nullptr) << file;
            scene->addChild(system);
        }
    }
    // The capture is still on here, so a line logged while the loaded nodes run counts as well as
    // one from loading.
    advance(0.5f);
    std::string logged = stopLogCapture();
    EXPECT_EQ(logged, "");
}
