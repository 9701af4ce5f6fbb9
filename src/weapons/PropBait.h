#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "weapons/Prop.h"

class IWeaponSea;

// The bait the player drops into the sea: ten food pellets scattered around the touched
// point that fade out in twelve steps, 0.6 s apart. While it lies in the water the fish swim
// to it. The bait node itself draws nothing and is a child of the play scene, beside its
// pellets; when the last step has passed it tells the play scene (animStop with the bait
// animation), which hides it.
class PropBait : public Prop {
public:
    static constexpr int kPelletCount = 10;
    static constexpr float kFadeInterval = 0.6f;  // seconds between two fade steps
    static constexpr int kFadeStep = 20;          // opacity lost per step
    static constexpr int kPelletZOrder = 1;       // in the play scene

    static PropBait* create(IWeaponSea* gameLayer);
    bool init(IWeaponSea* gameLayer);

    // Scatters fresh pellets around the point and starts the fade; nothing without a play
    // scene.
    void show(const engine::Vec2& point);
    // Removes the pellets and the bait node.
    void hide();

    IWeaponSea* getGameLayer() const { return _gameLayer; }
    void setGameLayer(IWeaponSea* gameLayer) { _gameLayer = gameLayer; }
    engine::RefVector<engine::Sprite>* getSpriteList() const { return _pellets.get(); }
    void setSpriteList(engine::RefVector<engine::Sprite>* pellets) { _pellets = pellets; }
    // The pellets' opacity now: 255 when dropped, 20 less at each step, 1 at the end.
    int getCurrentOpacity() const { return _currentOpacity; }

private:
    PropBait() = default;
    ~PropBait() override;

    // One fade step.
    void refreshAlpha(float dt);
    void removePellets();

    IWeaponSea* _gameLayer = nullptr;  // the play scene, which keeps the bait
    engine::RefPtr<engine::RefVector<engine::Sprite>> _pellets;
    int _currentOpacity = 255;
};
