#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

// The base of the play scene's dialogs: a black veil over what lies below, an optional
// drop-in from the top of the screen with a small bounce and the matching animated close,
// and the choice whether the dialog is modal (it claims every touch that begins anywhere,
// so nothing below can be touched) or lets touches through. Each dialog loads its own
// layout and adds its own buttons; whoever shows it adds it to a scene or layer, and it
// removes itself when closed.
class StudioBaseLayer : public engine::Layer {
public:
    static constexpr int kVeilTag = 1000;
    // Seconds of the drop-in (and of the animated close): 0.3 s past the resting place,
    // 0.2 s back up to it.
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kBounceSeconds = 0.2f;
    // How far the dialog overshoots its resting place, in design units.
    static constexpr float kBounceDepth = 150;

    // veilOpacity 0..255 once fully shown; animated: drops in from the top; modal: takes
    // every touch that begins while it is shown. False only when the layer fails.
    virtual bool init(int veilOpacity, bool animated, bool modal);

    // Claims the touch when the dialog is modal.
    bool onTouchBegan(engine::Touch* touch) override;

    // A close button's touch handler: on ENDED only, removes the veil and plays the close
    // (a dip, then up and away); the dialog goes when it has left.
    void closeLayer(engine::Ref* sender, engine::ui::TouchEventType type);
    // Removes the dialog at once.
    void closeLayer();
    // The end of the animated close: removes every child, then the dialog.
    void closeCallBack();

    // The veil, or nullptr once it is gone.
    engine::LayerColor* getVeil() const;
    bool isModal() const { return _modal; }

protected:
    StudioBaseLayer() = default;

    // Starts the drop-in sequence; the veil darkens in steps once the dialog lands.
    void fadeInLayer();

private:
    using engine::Layer::init;

    // Opacity scaled from the full veil opacity.
    uint8_t veilStep(int divisor) const;
    void setVeilOpacity(uint8_t opacity);

    int _veilOpacity = 0;   // 0..255 when fully shown
    bool _modal = false;    // what onTouchBegan answers
    bool _closing = false;  // the animated close has started
};
