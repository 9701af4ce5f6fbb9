#pragma once

#include "fish/FishMatrix.h"

// Three ellipses of ten fish around the centre of the sea, turned 120 degrees from each
// other, one revolution every 20 s; after 30 s the fish fly off the way they were swimming.
class FishMatrixEllipse : public FishMatrix {
public:
    static FishMatrixEllipse* create(IFishSea* layer);

    void stop(float dt) override;
    FishMatrix_Type getMatrixType() const override { return MATRIX_ELLIPSE; }

private:
    friend class FishMatrix;
    FishMatrixEllipse() = default;
    bool initMatrix(IFishSea* layer) override;
};
