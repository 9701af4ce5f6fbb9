#pragma once

#include "fish/FishMatrix.h"

// Four rings of fish around the centre of the sea, each of one kind, evenly spaced once all
// have entered at the ring's rightmost point; they circle counter-clockwise for 40 s and
// then fly off the way they were swimming.
class FishMatrixCircle : public FishMatrix {
public:
    static FishMatrixCircle* create(IFishSea* layer);

    void stop(float dt) override;
    FishMatrix_Type getMatrixType() const override { return MATRIX_CIRCLE; }

private:
    friend class FishMatrix;
    FishMatrixCircle() = default;
    bool initMatrix(IFishSea* layer) override;
};
