// Sharp scaling in one pass: whole-number blocks of pixels, blended only where they meet.
#pragma once

#include <cstdint>
#include <vector>

namespace quadrillo {

// One output pixel along an axis: source pixels `a` and `b`, and b's weight out of 256.
struct ScaleStep {
    int a = 0;
    int b = 0;
    int weight = 0;
};

// The steps that take `source` pixels to `out` pixels as a nearest scaling by the smallest
// whole number that covers `out`, followed by a smooth scaling down to `out`: at a whole-number
// scale every pixel is a source pixel, in between only the pixels where two meet are blends.
std::vector<ScaleStep> sharpSteps(int source, int out);

// Scales a source picture of 0xRRGGBB pixels into a picture of `columns.size()` x
// `rows.size()`, writing output rows [firstRow, endRow) at `out` with `pitch` pixels a row.
class SharpScaler {
  public:
    void setSize(int sourceWidth, int sourceHeight, int outWidth, int outHeight);
    int outWidth() const { return static_cast<int>(columns_.size()); }
    int outHeight() const { return static_cast<int>(rows_.size()); }
    // The output rows that show source rows [first, last].
    void outputRowsFor(int first, int last, int& firstRow, int& endRow) const;
    void scale(const std::uint32_t* source, int firstRow, int endRow, std::uint32_t* out,
               int pitch);

  private:
    const std::uint32_t* scaledRow(const std::uint32_t* source, int row);

    int sourceWidth_ = 0;
    std::vector<ScaleStep> columns_;
    std::vector<ScaleStep> rows_;
    std::vector<std::uint32_t> rowCache_; // source rows scaled across, for one call
    std::vector<int> cachedRow_;          // which source row each cache slot holds
};

} // namespace quadrillo
