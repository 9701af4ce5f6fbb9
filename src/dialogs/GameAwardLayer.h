#pragma once

#include "dialogs/IPopupResult.h"
#include "dialogs/NamedDialog.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The award celebration: a headline, a coin picture and the amount over the play scene,
// with falling coins, a screen shake and a vibration. When it has shown itself it reports
// the amount to its result receiver (the play scene, which pays it) and removes itself.
// Made by scene(); the container it comes in is the caller's to add.
class GameAwardLayer : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "GameAwardLayer"; }
    // Seconds the award takes to grow to full size, and to shrink away after its hold.
    static constexpr float kScaleSeconds = 0.2f;
    // The pictures and the sound of a kind.
    struct AwardLook;

    // A container holding one new award of `kind` (IPopupResult::POPUP_TASK or
    // POPUP_COINS) that reports to `receiver` (may be nullptr) and shows `amount` coins
    // for `holdSeconds` at full size.
    static engine::Node* scene(int kind, IPopupResult* receiver, int amount, float holdSeconds);
    static GameAwardLayer* create();

    void setParam(int kind, int amount, float holdSeconds);
    void setPopupResult(IPopupResult* receiver) { _receiver = receiver; }
    void setGoldenCount(int amount) { _amount = amount; }
    int getKind() const { return _kind; }
    int getGoldenCount() const { return _amount; }

    void onEnter() override;
    // Reports the amount and removes the award with everything in it.
    void exit();
    // Tells the receiver, once: onResult(kind, result, amount).
    void returnResult(IPopupResult::PopupResult result);

private:
    GameAwardLayer() = default;

    // Adds the background, the two pictures and the amount.
    void addPictures(const AwardLook& look, float width, float height);
    // Starts the coins, the sound, the vibration and the shake.
    void celebrate(const AwardLook& look, float width, float height);

    int _kind = IPopupResult::POPUP_TASK;
    int _amount = 0;                    // coins
    float _holdSeconds = 0;             // at full size
    IPopupResult* _receiver = nullptr;  // not kept; the play scene outlives its overlays
    bool _shown = false;                // onEnter has built it (a re-entry does not again)
    bool _reported = false;             // the receiver has been told
};
