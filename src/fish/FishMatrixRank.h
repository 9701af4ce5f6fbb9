#pragma once

#include "fish/FishMatrix.h"

// Two rows of fish close in from the bottom and top edges and wait while two streams of
// fish cross the sea between them, then the rows leave the way they came.
class FishMatrixRank : public FishMatrix {
public:
    static FishMatrixRank* create(IFishSea* layer);

    void stop(float dt) override;
    FishMatrix_Type getMatrixType() const override { return MATRIX_RANK; }

private:
    friend class FishMatrix;
    FishMatrixRank() = default;
    bool initMatrix(IFishSea* layer) override;
    // The bottom row closes in upwards, the top row downwards.
    void addRow(bool bottom, float screenHigh);
    // Twenty fish that cross the screen between the rows.
    void addStream(bool toTheRight, float screenHigh);
};
