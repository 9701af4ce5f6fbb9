#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "dialogs/NamedDialog.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"

// The play scene of a returning player at level 9, running, for a dialog to be shown over.
class DialogSceneFixture : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("m_cur_level", 9);
        store->setBoolForKey("m_bNewUser", false);
        startPlayScene();
        app.advance(0.1);
    }
};

// Puts `text` into `folder` as the layout `file` (e.g. "ccsResources/GameDialog.csb") and
// looks files up there first, so the screen that loads it meets that text.
inline void useLayoutText(const TempDir& folder, const std::string& file, const std::string& text) {
    writeFile(folder.path() / file, text);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), folder.path().string());
    files->setSearchPaths(paths);
}

// Puts a copy of the shipped layout `file` (e.g. "ccsResources/GameDialog.csb") without
// the root's children named in `dropped` into `folder`, and looks files up there first,
// so the screen that loads it meets a layout with nodes missing.
inline void useLayoutWithout(const TempDir& folder, const std::string& file,
                             std::initializer_list<const char*> dropped) {
    nlohmann::json layout =
        nlohmann::json::parse(readFile(std::string(TIDECATCH_ASSET_DIR) + "/" + file));
    nlohmann::json& children = layout["root"]["children"];
    for (const char* name : dropped) {
        children.erase(
            std::remove_if(children.begin(), children.end(),
                           [&](const nlohmann::json& c) { return c.value("name", "") == name; }),
            children.end());
    }
    useLayoutText(folder, file, layout.dump());
}

// The world point at the centre of the node named `name` below `root`; (0, 0) and a
// test failure when there is none.
inline engine::Vec2 centreOfNode(const engine::Node* root, const char* name) {
    engine::Node* found = root ? engine::ui::LayoutLoader::findNode(root, name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    if (!found) {
        return engine::Vec2(0, 0);
    }
    const engine::Size size = found->getContentSize();
    return found->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// One phase of touch 1 at a design point, then one frame.
inline void touchAt(engine::HeadlessApplication& app, engine::TouchPhase phase,
                    const engine::Vec2& at) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 1, at);
    app.step();
}

// A key pressed and released as the platform sends it, then one frame.
inline void pressKey(engine::HeadlessApplication& app, engine::KeyCode key) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchKey(key, true);
    input->dispatchKey(key, false);
    app.step();
}

// The named dialogs of the running scene, the top-most last (as the dump lists them).
inline std::vector<std::string> dialogsOnScreen() {
    return NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene());
}
