// The search's position table: numbers in the order added, found again after it has grown,
// with hashes that collide.
#include "solver/PositionTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace quadrillo::solver {
namespace {

TEST(PositionTable, KeepsNumbersAndFindsEveryPositionThroughGrowthAndCollisions) {
    // A poor hash on purpose: positions that differ only in their second word collide.
    const auto hash = [](const std::uint16_t* s) { return std::uint64_t{s[0]}; };
    PositionTable table(2, 4, hash);
    const auto position = [](int i) {
        return std::array<std::uint16_t, 2>{static_cast<std::uint16_t>(i % 7),
                                            static_cast<std::uint16_t>(i)};
    };
    for (int i = 0; i < 100; ++i) {
        const auto s = position(i);
        ASSERT_EQ(table.find(s.data(), hash(s.data())), PositionTable::None);
        ASSERT_EQ(table.add(s.data(), hash(s.data())), static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(table.size(), 100u);
    EXPECT_GE(table.slotBytes(), 200 * sizeof(std::uint32_t)) << "never half full";
    for (int i = 0; i < 100; ++i) {
        const auto s = position(i);
        EXPECT_EQ(table.find(s.data(), hash(s.data())), static_cast<std::uint32_t>(i));
        EXPECT_EQ(table.at(static_cast<std::uint32_t>(i))[1], s[1]);
        EXPECT_TRUE(table.findOrAdd(s.data(), hash(s.data())));
    }
    const auto fresh = position(100);
    EXPECT_FALSE(table.findOrAdd(fresh.data(), hash(fresh.data())));
    EXPECT_EQ(table.find(fresh.data(), hash(fresh.data())), 100u);
    EXPECT_EQ(table.size(), 101u);
}

} // namespace
} // namespace quadrillo::solver
