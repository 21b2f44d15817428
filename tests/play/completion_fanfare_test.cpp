// The completion fanfare: its strings follow one another without a silence, flashes and all.
#include "play_support.h"

#include "play/Completion.h"

namespace quadrillo::test {
namespace {

// Notes, after every wait of the completion, whether the music has run dry (nothing sounding,
// nothing queued) and how many of its entries had finished by then.
class FanfareWatch : public HeadlessPlatform {
  public:
    using HeadlessPlatform::HeadlessPlatform;
    void pause(std::int64_t turns) override {
        HeadlessPlatform::pause(turns);
        look();
    }
    void showStep() override {
        HeadlessPlatform::showStep();
        look();
    }
    void look() {
        const std::vector<ToneEntry> done = takeFinishedTones();
        finished.insert(finished.end(), done.begin(), done.end());
        if (!finished.empty() && tonePlayer().idle() && tones().size() == 0)
            dryAfter.push_back(finished.size());
    }
    std::vector<ToneEntry> finished;
    std::vector<std::size_t> dryAfter;
};

using Fanfare = PlayTest;

TEST_F(Fanfare, TheStringsPlayAsOnePieceOverTheFlashesAndTheFade) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        SCOPED_TRACE(edition->programName);
        Game& game = makeGame<FanfareWatch>(*edition);
        auto& watch = static_cast<FanfareWatch&>(*platform_);
        game.position.level = 1;
        EXPECT_EQ(completeLevel(game), ScreenId::LevelStart);
        // The last strings go on over the fade and the next level's intro.
        EXPECT_GT(game.platform.tones().size(), 0u);
        for (int ms = 0; ms < 5000; ++ms) {
            watch.pass(1000);
            watch.look();
        }
        ASSERT_EQ(watch.finished.size(), 88u) << "every note of the fanfare, legato";
        ASSERT_FALSE(watch.dryAfter.empty());
        EXPECT_EQ(watch.dryAfter.front(), watch.finished.size())
            << "the music ran dry after note " << watch.dryAfter.front();
    }
}

} // namespace
} // namespace quadrillo::test
