// The rule tables' values and the small lookups that guard their bounds.
#include "core/RuleTables.h"

namespace quadrillo {

namespace {

// Rows not set here stay all zero, so place() gives 0 for a resting code in 1-20 even within its
// bounds; for example PlaceTable[21][2] is 16, so a kind-2 block coming to rest on 21 becomes 16.
constexpr RestTable makePlaceTable() {
    RestTable t{};
    t[0] = {20, 1, 2, 3};
    t[21] = {11, 4, 16, 18};
    t[22] = {12, 14, 5, 19};
    t[23] = {13, 15, 17, 6};
    t[24] = {10, 7, 8, 9};
    return t;
}

// A 1 marks the kinds that fit the row's code: row 21 takes kinds 0 and 1, row 24 every kind, and
// row 0 none, since it stays zero.
constexpr RestTable makeMatchTable() {
    RestTable t{};
    t[21] = {1, 1, 0, 0};
    t[22] = {1, 0, 1, 0};
    t[23] = {1, 0, 0, 1};
    t[24] = {1, 1, 1, 1};
    return t;
}

// The editor's cycle, led by Floor; after the last code it starts again at Floor.
constexpr std::array<std::int16_t, 18> ItemCycle = {0,  1,  2,  3,  20, 25, 28, 34, 36,
                                                    32, 21, 22, 23, 24, 31, 29, 35, 37};

// Each code in ItemCycle maps to the one after it, and the last, 37, wraps round to 0; codes
// outside the cycle keep 0.
constexpr std::array<std::int16_t, 38> makeNextItem() {
    std::array<std::int16_t, 38> t{};
    for (std::size_t i = 0; i < ItemCycle.size(); ++i)
        t[ItemCycle[i]] = ItemCycle[(i + 1) % ItemCycle.size()];
    return t;
}

constexpr std::array<std::int16_t, 38> makePrevItem() {
    std::array<std::int16_t, 38> t{};
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero at i
    // = 0, so the entry for 0 is 37.
    for (std::size_t i = 0; i < ItemCycle.size(); ++i)
        t[ItemCycle[i]] = ItemCycle[(i + ItemCycle.size() - 1) % ItemCycle.size()];
    return t;
}

} // namespace

const RestTable PlaceTable = makePlaceTable();
const RestTable MatchTable = makeMatchTable();

const std::array<LiftEntry, 21> LiftTable = {{
    {0, 0, 0},                                          // 0: not a block
    {0, 1, 0},   {0, 2, 0},   {0, 3, 0},                // 1-3: bare blocks
    {21, 1, 1},  {22, 2, 1},  {23, 3, 1},               // 4-6
    {24, 1, 1},  {24, 2, 1},  {24, 3, 1},  {24, 20, 1}, // 7-10
    {21, 20, 1}, {22, 20, 1}, {23, 20, 1},              // 11-13
    {22, 1, 0},  {23, 1, 0},  {21, 2, 0},               // 14-16
    {23, 2, 0},  {21, 3, 0},  {22, 3, 0},               // 17-19
    {0, 20, 0},                                         // 20: BlockAny
}};

const std::array<std::array<std::int16_t, 13>, 3> EditorItemTable = {{
    {},
    {0, 1, 2, 3, 20, 25, 28, 34, 36, 32, -1, -2, 0},
    {0, 21, 22, 23, 24, 31, 29, 35, 37, 0, -4, -6, 0},
}};

const std::array<std::int16_t, 38> NextItem = makeNextItem();
const std::array<std::int16_t, 38> PrevItem = makePrevItem();

int kind(BlockCode code) {
    // Adding 4 after the first remainder keeps negative codes in 0-3: -1 gives 3, 7 gives 3 and 20
    // gives 0.
    return ((code % 4) + 4) % 4;
}

BlockCode place(BlockCode u, int k) {
    if (u < 0 || u > 24 || k < 0 || k > 3) return 0;
    return PlaceTable[u][k];
}

LiftEntry lift(BlockCode b) {
    if (b < 1 || b > 20) return {};
    return LiftTable[b];
}

bool fits(BlockCode u, int k) {
    if (u < 0 || u > 24 || k < 0 || k > 3) return false;
    return MatchTable[u][k] == 1;
}

BlockCode nextItem(BlockCode x) {
    if (x < 0 || x > 37) return 0;
    return NextItem[x];
}

BlockCode prevItem(BlockCode x) {
    if (x < 0 || x > 37) return 0;
    return PrevItem[x];
}

} // namespace quadrillo
