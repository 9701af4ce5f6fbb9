#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
// The sprite's picture types, which the formations' inline constructors need complete.
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "fish/Fish.h"

class IFishSea;

// A fish formation: a large, choreographed set of fish (rings, ellipses, a spiral, a
// starburst or rows) that takes over the sea for a fixed time. The formation node draws
// nothing; it is in the scene only to carry the timer that ends it. It makes its fish when it
// is created (they are not yet in the scene: the play scene adds them to the sea after
// starting the formation), and when it has finished it removes itself and hands the sea back
// to normal play.
//
// The five formations derive from this class and give their own fish, duration and ending.
class FishMatrix : public engine::Sprite {
public:
    enum FishMatrix_Type {
        MATRIX_HELIX = 0,
        MATRIX_RANK = 1,
        MATRIX_CIRCLE = 2,
        MATRIX_SCATTER = 3,
        MATRIX_ELLIPSE = 4,
        MATRIX_RANDOM = 5,  // one of the five, drawn
    };
    static constexpr int kMatrixTypeCount = MATRIX_RANDOM;

    // The formation of the type (MATRIX_RANDOM draws one), or none for an unknown type.
    static FishMatrix* create(IFishSea* layer, FishMatrix_Type type);
    // Seconds from goFishMatrix() until the formation stops.
    static float getDuration(FishMatrix_Type type);
    // "helix", "rank", "circle", "scatter", "ellipse"; "" for another value.
    static const char* typeName(FishMatrix_Type type);

    // Lets go of the fish list, leaves the scene (and its timer) and tells the play scene
    // that the sea is back to normal.
    virtual void removeFromParent();
    // Schedules the end of the formation, after its duration.
    virtual void goFishMatrix();
    // Ends the formation.
    virtual void stop(float dt) { (void)dt; }

    // The fish of the formation, or none once it has ended.
    engine::RefVector<Fish>* getFishList() const { return _fishList.get(); }
    virtual FishMatrix_Type getMatrixType() const = 0;

protected:
    FishMatrix() = default;
    ~FishMatrix() override;

    // Keeps the play scene and starts the empty fish list; each formation extends it to
    // make its fish.
    virtual bool initMatrix(IFishSea* layer);
    // A new formation of type T (whose constructor it may call as T's friend), autoreleased.
    template <typename T>
    static T* createMatrix(IFishSea* layer) {
        T* matrix = new T;
        if (!static_cast<FishMatrix*>(matrix)->initMatrix(layer)) {
            matrix->release();
            return nullptr;
        }
        matrix->autorelease();
        return matrix;
    }
    // A formation fish of the kind, made without a path; none (logged by the fish) if it
    // could not be made.
    Fish* makeFish(Fish::FishType kind);
    // A fish of a figure formation: out of sight at the waiting point until, after `delay`
    // seconds, `figure` takes it onto its figure.
    Fish* makeFigureFish(Fish::FishType kind, float delay, engine::FiniteTimeAction* figure);
    // Stopping a figure formation: every fish in the play scene flies straight on, the way
    // it was swimming, by 700 units in `seconds`, and then leaves. With removeInSamePass
    // each fish leaves the formation's list as it is sent off, otherwise in a second pass.
    void releaseSeaFish(float seconds, bool removeInSamePass);

    engine::RefPtr<engine::RefVector<Fish>> _fishList;
    IFishSea* _gameLayer = nullptr;  // the play scene, which owns the formation node
};
