// Reviewed pictures: the intro screen, a board in every wall style, the completion flash, the
// closing screen.
#include "play_support.h"

namespace quadrillo::test {
namespace {

using Pictures = PlayTest;

// Walls alone, in pairs, in blocks and beside second walls, with every other kind of cell and
// blocks standing on targets: a 2 on * (correct), a 2 on a (not) and a ? on c.
// clang-format off
const std::vector<std::string> Showcase = {
    "########################",
    "#......................#",
    "#.#.##..###..=#..#=..#.#",
    "#...##..#.#..##.......##",
    "#.......###...........#.",
    "#..1.2.3.?..a.b.c.*.EMJ#",
    "#..........%%.::.......#",
    "#.^.v.<.>..............#",
    "#......................#",
    "#.@....................#",
    "=#=#....................",
    "#......................#",
    "#......................#",
    "#......................#",
    "#......................#",
    "#########..#############",
};
// clang-format on

class FlashWatch : public HeadlessPlatform {
  public:
    using HeadlessPlatform::HeadlessPlatform;
    void pause(std::int64_t turns) override {
        // A flash's pause: the background shows a colour.
        if (screen().colourOf(0) != 0 && flashes.size() < 3)
            flashes.push_back(shownPicture(screen()));
        HeadlessPlatform::pause(turns);
    }
    std::vector<std::vector<std::uint32_t>> flashes;
};

TEST_F(Pictures, IntroScreen) {
    writeLevelFile({{42, {"@"}}});
    Game& game = makeGame(edition16());
    then([&] { expectGolden(shownPicture(game.screen), "intro-16"); });
    playLevel(42);
}

TEST_F(Pictures, BoardInEveryWallStyle) {
    for (int style = 1; style <= 7; ++style) {
        writeLevelFile({{style, Showcase}});
        Game& game = makeGame(edition16());
        keys({" "});
        then([&, style] {
            expectGolden(shownPicture(game.screen), "board-style" + std::to_string(style));
        });
        playLevel(style);
    }
    writeLevelFile({{1, Showcase}});
    Game& game = makeGame(edition4());
    keys({" "});
    then([&] { expectGolden(shownPicture(game.screen), "board-four-colour"); });
    playLevel(1);
}

// The four-colour edition after its last level: the closing words on the intro's screen.
TEST_F(Pictures, GameFinished) {
    writeLevelFile({{100, {"", "", "#####", "#@1a#", "#####"}}});
    Game& game = makeGame(edition4());
    keys({" ", keys::Right});
    then([&] { expectGolden(shownPicture(game.screen), "game-finished-4"); });
    keys({" "});
    EXPECT_EQ(playLevel(100), ScreenId::MainMenu);
}

TEST_F(Pictures, CompletionFlash) {
    writeLevelFile({{1, {"", "", "#####", "#@1a#", "#####"}}, {2, {"@"}}});
    makeGame<FlashWatch>(edition16());
    keys({" ", keys::Right});
    playLevel(1);
    auto& flashes = static_cast<FlashWatch&>(*platform_).flashes;
    ASSERT_EQ(flashes.size(), 3u);
    expectGolden(flashes[1], "completion-flash");
}

} // namespace
} // namespace quadrillo::test
