#pragma once

#include "fish/FishMatrix.h"

// Fifteen bursts of ten fish thrown out from the centre of the sea in a starburst that turns
// by a degree from one burst to the next.
class FishMatrixScatter : public FishMatrix {
public:
    static FishMatrixScatter* create(IFishSea* layer);

    void stop(float dt) override;
    FishMatrix_Type getMatrixType() const override { return MATRIX_SCATTER; }

private:
    friend class FishMatrix;
    FishMatrixScatter() = default;
    bool initMatrix(IFishSea* layer) override;
};
