#pragma once

#include <string>

#include "dialogs/NamedDialog.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

// The guide of a player's very first run: three short steps ("touch the sea to fire",
// "- / + change the cannon and its price", "props: ..."), each pointed at by the hand. A step
// ends when the player does what it says (the play scene reports it with did()) or clicks its
// bubble; the bubble's "Skip" ends the guide. Touches outside the bubble go on to the game.
// When the guide ends, by its last step or a skip, it is stored as done and never shown again.
// While another dialog is open the play scene hides it, and then it takes no touches.
class FirstRunGuide : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "FirstRunGuide"; }
    static constexpr const char* kSettingKey = "first_run_guide_done";
    static constexpr const char* kSkipNodeName = "guide_skip";  // the bubble's "Skip"
    enum Step { STEP_FIRE = 0, STEP_CANNON = 1, STEP_PROPS = 2, STEP_COUNT = 3 };
    // Where the hand points in each step (design units): the sea, the - / + buttons, the props.
    struct Targets {
        engine::Vec2 sea;
        engine::Vec2 cannonButtons;
        engine::Vec2 props;
    };

    [[nodiscard]] static bool isDone();
    static FirstRunGuide* create(const Targets& targets);
    bool init(const Targets& targets);

    [[nodiscard]] int getStep() const { return _step; }
    [[nodiscard]] const std::string& getText() const { return _text; }
    [[nodiscard]] bool isFinished() const { return _step >= STEP_COUNT; }
    // The player did what `step` asks: when it is the current step, the next one starts.
    void did(Step step);
    void next();
    void skip();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    FirstRunGuide() = default;
    void showStep();
    void finish();
    [[nodiscard]] bool inside(const engine::Node* node, const engine::Vec2& point) const;

    Targets _targets;
    int _step = STEP_FIRE;
    std::string _text;
    engine::Sprite* _hand = nullptr;
    engine::LayerColor* _bubble = nullptr;
    engine::Node* _skip = nullptr;
    bool _skipPressed = false;  // the touch that began on "Skip"
};
