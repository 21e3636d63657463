#pragma once

#include <QImage>
#include <QVector>

#include <array>

// The 8 x 10 pixel pictures of the image progress bar: eight colour sets of three chunks
// each (index 0 fades most, 2 is the full colour) and the background picture that erases.
struct ProgressChunks {
    using Set = std::array<QImage, 3>;

    // In `ProgressLook` order: master, blue, bluemet, goldmet, grmet, greymet, orangemet, redmet.
    QVector<Set> sets;
    QImage blank;

    static const ProgressChunks &shared();
};
