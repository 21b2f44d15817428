// Sharp scaling in one pass: whole-number blocks of pixels, blended only where they meet.
#include "device/sdl/SharpScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quadrillo {

namespace {

// Mixes two pixels as p·(256−weight)/256 + q·weight/256. Red and blue are done in one multiply
// because the 8-bit gap between them keeps the products apart. The result always has alpha 0xFF.
// Weight 0 returns p as it is, alpha included.
std::uint32_t blend(std::uint32_t p, std::uint32_t q, int weight) {
    if (weight == 0) return p;
    const auto w = static_cast<std::uint32_t>(weight), v = 256u - w;
    const std::uint32_t rb = (((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((p & 0x00FF00u) * v + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

} // namespace

// k is the smallest whole factor with source·k ≥ out, and at least 1. For source 320 and out 1000,
// k is 4 and the stage is 1280. Output pixel 0 then sits at p = 0.5·1280/1000 − 0.5 = 0.14. Both
// stage pixels 0 and 1 belong to source pixel 0, so the weight is 0. Only where i0 and i1 fall in
// different blocks of k is there a blend.
std::vector<ScaleStep> sharpSteps(int source, int out) {
    // The result always has out entries, or none when out is negative. With a source of 0 or less,
    // every entry keeps its defaults and points at pixel 0.
    std::vector<ScaleStep> steps(static_cast<std::size_t>(std::max(out, 0)));
    if (source <= 0 || out <= 0) return steps;
    const int k = std::max(1, (out + source - 1) / source);
    const int stage = source * k;
    for (int i = 0; i < out; ++i) {
        // The centre of output pixel i on the whole-number stage.
        double p = (i + 0.5) * stage / out - 0.5;
        // Keeps p within the stage, so i0 and i1 never index past its last pixel.
        p = std::clamp(p, 0.0, static_cast<double>(stage - 1));
        const int i0 = static_cast<int>(std::floor(p));
        const int i1 = std::min(i0 + 1, stage - 1);
        ScaleStep& s = steps[i];
        s.a = i0 / k;
        s.b = i1 / k;
        s.weight = s.a == s.b ? 0 : static_cast<int>(std::lround((p - i0) * 256));
        // Rounding a fraction just under 1 can give 256; the pixel is then taken wholly from b.
        if (s.weight >= 256) {
            s.a = s.b;
            s.weight = 0;
        }
    }
    return steps;
}

// New sizes make the cached rows meaningless; −1 marks an empty slot.
void SharpScaler::setSize(int sourceWidth, int sourceHeight, int outWidth, int outHeight) {
    sourceWidth_ = sourceWidth;
    columns_ = sharpSteps(sourceWidth, outWidth);
    rows_ = sharpSteps(sourceHeight, outHeight);
    rowCache_.assign(static_cast<std::size_t>(std::max(outWidth, 0)) * 2, 0);
    cachedRow_.assign(2, -1);
}

// Checks every output row. A row counts when its a lies in [first, last], or when it blends in a b
// that does. If none counts, the range is empty, 0 to 0.
void SharpScaler::outputRowsFor(int first, int last, int& firstRow, int& endRow) const {
    firstRow = outHeight();
    endRow = 0;
    for (int y = 0; y < outHeight(); ++y) {
        const ScaleStep& s = rows_[y];
        const bool shows =
            (s.a >= first && s.a <= last) || (s.weight > 0 && s.b >= first && s.b <= last);
        if (!shows) continue;
        firstRow = std::min(firstRow, y);
        endRow = y + 1;
    }
    if (endRow == 0) firstRow = 0;
}

const std::uint32_t* SharpScaler::scaledRow(const std::uint32_t* source, int row) {
    // Output rows go down the picture, so two slots hold every row that a blend needs.
    const std::size_t w = columns_.size();
    for (std::size_t slot = 0; slot < 2; ++slot)
        if (cachedRow_[slot] == row) return &rowCache_[slot * w];
    // Evicts the slot with the lower row, since rows are asked for going down. An empty slot (−1)
    // is taken first.
    const std::size_t slot = cachedRow_[0] < cachedRow_[1] ? 0 : 1;
    cachedRow_[slot] = row;
    std::uint32_t* out = &rowCache_[slot * w];
    const std::uint32_t* in = source + static_cast<std::size_t>(row) * sourceWidth_;
    for (std::size_t x = 0; x < w; ++x) {
        const ScaleStep& s = columns_[x];
        out[x] = blend(in[s.a], in[s.b], s.weight);
    }
    return out;
}

void SharpScaler::scale(const std::uint32_t* source, int firstRow, int endRow, std::uint32_t* out,
                        int pitch) {
    // The source may have changed since the last call, so no cached row is trusted.
    cachedRow_.assign(2, -1);
    const std::size_t w = columns_.size();
    for (int y = std::max(firstRow, 0); y < std::min(endRow, outHeight()); ++y) {
        const ScaleStep& s = rows_[y];
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint32_t* a = scaledRow(source, s.a);
        // An unblended row is a straight copy of the source row scaled across.
        if (s.weight == 0) {
            std::memcpy(line, a, w * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* b = scaledRow(source, s.b);
        for (std::size_t x = 0; x < w; ++x)
            line[x] = blend(a[x], b[x], s.weight);
    }
}

} // namespace quadrillo
