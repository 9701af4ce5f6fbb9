#pragma once

#include <string>
#include <vector>

#include "dialogs/NamedDialog.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

// The help overlay that says what everything is worth: every fish kind with its picture and
// the coins it pays with the current cannon (its base coins times the cannon's payout), the
// special fish, and what each prop does and costs. The play scene opens it with F1 or its
// "?" button and adds it over itself; while it is open the sea stands still (every node of the
// play scene is paused) and it takes every touch and key. Any key, the back key included, or a
// click closes it.
class Paytable : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "Paytable"; }

    // `sea`: the play scene's node to hold still. `cannonLevel` the normal level (0..8) whose
    // price and payout are shown.
    static Paytable* create(engine::Node* sea, int cannonLevel);
    bool init(engine::Node* sea, int cannonLevel);

    // The coins a catch of `kind` pays with a cannon of `level`: the game pays the base
    // coins times the whole part of the cannon's payout.
    [[nodiscard]] static int coinsFor(int kind, int level);
    // The lines of text it shows, in order (what a player reads; also for the tests).
    [[nodiscard]] const std::vector<std::string>& getTexts() const { return _texts; }

    void close();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    void onExit() override;

private:
    Paytable() = default;

    void build(int cannonLevel);
    void addFishGrid(int cannonLevel, float top);
    // A line of text at (x, y) from its top left, wrapped at `width`; returns its height.
    float addText(const std::string& text, float x, float y, float width, float size,
                  bool heading = false);
    // A picture from the sprite-frame cache, fitted into w x h and centred at (x, y).
    engine::Node* addPicture(const std::string& frame, float x, float y, float w, float h);
    void holdSea();
    void releaseSea();

    engine::RefPtr<engine::Node> _sea;
    engine::RefPtr<engine::RefVector<engine::Node>> _paused;  // the nodes it paused
    engine::Node* _panel = nullptr;
    std::vector<std::string> _texts;
    bool _closing = false;
};
