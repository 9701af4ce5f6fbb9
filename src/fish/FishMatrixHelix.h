#pragma once

#include "fish/FishMatrix.h"

// Two waves of 60 fish that spiral out from the centre of the sea, three turns each; after
// 70 s the fish still in the sea fly off the way they were swimming.
class FishMatrixHelix : public FishMatrix {
public:
    static FishMatrixHelix* create(IFishSea* layer);

    void stop(float dt) override;
    FishMatrix_Type getMatrixType() const override { return MATRIX_HELIX; }

private:
    friend class FishMatrix;
    FishMatrixHelix() = default;
    bool initMatrix(IFishSea* layer) override;
};
