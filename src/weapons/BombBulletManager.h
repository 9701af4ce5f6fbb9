#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class IWeaponSea;

// The bomb barrage: twelve bombs dropped one after another, 0.4 s apart, on random cells of
// the sea; each falls for 0.5 s and explodes into a bomb net that catches every fish under
// it. Popups are held back from the start of a barrage until 2 s after its end.
//
// An invisible node and a process-wide singleton: made on first use, bound to the play
// scene given then and added to it as a child. The play scene owns it; when the play scene
// goes, so does the barrage, and the next use makes a new one.
class BombBulletManager : public engine::Node {
public:
    static constexpr int kBombCount = 12;
    static constexpr float kDropInterval = 0.4f;       // seconds between two bombs
    static constexpr float kPopupReleaseDelay = 2.0f;  // seconds after the end
    static constexpr float kFallHeight = 200.0f;       // a bomb starts this far above its target
    static constexpr float kFallTime = 0.5f;           // seconds
    static constexpr float kFallEndScale = 0.3f;
    static constexpr int kGridColumns = 10;
    static constexpr int kGridRows = 8;
    static constexpr int kGridLeft = 50;     // the sea's grid starts this far from the left
    static constexpr int kGridBottom = 100;  // and this far above the bottom
    static constexpr int kGridTopMargin = 30;

    // The barrage of this play scene; made (and bound to the scene) on the first call.
    static BombBulletManager* getInstance(IWeaponSea* gameLayer);
    // The barrage if one was made; none otherwise (makes nothing).
    static BombBulletManager* getExistingInstance();

    // Starts a barrage: twelve fresh targets, the first bomb 0.4 s from now.
    void runBomb();
    // From runBomb() until the timer tick after the twelfth bomb.
    bool isRunning() const { return _running; }
    int getBombsLeft() const { return _bombsLeft; }

    IWeaponSea* getGameLayer() const { return _gameLayer; }
    void setGameLayer(IWeaponSea* gameLayer) { _gameLayer = gameLayer; }

    // Draws the twelve targets; they may repeat.
    void setBombList();
    const std::array<engine::Vec2, kBombCount>& getBombList() const { return _targets; }
    // The centre of a cell of the sea's grid (0..79, row by row from the bottom left) on a
    // screen of the given visible size.
    static engine::Vec2 getCellCenter(int cell, const engine::Size& visible);
    // Drops one bomb on the target: it falls, then explodes into a bomb net there.
    void showABomb(const engine::Vec2& target);

private:
    BombBulletManager() = default;
    ~BombBulletManager() override;

    // One tick of the barrage: the next bomb, or the end.
    void dropNext(float dt);
    // The bomb reached its target: the net opens.
    void explode(const engine::Vec2& target);

    IWeaponSea* _gameLayer = nullptr;  // the play scene, which holds this node
    int _bombsLeft = 0;
    bool _running = false;
    std::array<engine::Vec2, kBombCount> _targets{};
};
