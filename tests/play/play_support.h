// A game on the headless platform in a scratch directory, small level files, keys on cue.
#pragma once

#include "core/Board.h"
#include "device/TextReadback.h"
#include "device/headless/HeadlessPlatform.h"
#include "device/headless/Png.h"
#include "editions/Editions.h"
#include "editions/Screens.h"
#include "files/LevelFile.h"
#include "game/LevelScreen.h"
#include "play/Completion.h"
#include "play/LevelStart.h"
#include "play/PlayLoop.h"
#include "presentation/PaletteEffects.h"
#include "presentation/StatusLine.h"
#include "tests/support/Boards.h"
#include "tests/support/Golden.h"
#include "tests/support/KeyCues.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quadrillo::test {

inline const Font& consoleFont() {
    static const Font font = Font::loadDefault();
    return font;
}

// Writes the given levels into QUADR0.LEV in the current directory (other levels are empty).
inline void writeLevelBoards(const std::map<int, Board>& levels) {
    RecordFile file;
    ASSERT_EQ(file.open(LevelFileName, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    for (const auto& [level, b] : levels)
        for (int c = 1; c <= PlayCols; ++c)
            ASSERT_EQ(file.write(blockRecord(level, c), encodeColumn(b, c, LevelFileOffset)),
                      IoStatus::Ok);
    ASSERT_EQ(file.close(), IoStatus::Ok);
}

inline void writeLevelFile(const std::map<int, std::vector<std::string>>& levels) {
    std::map<int, Board> boards;
    for (const auto& [level, rows] : levels)
        boards[level] = boardFrom(rows);
    writeLevelBoards(boards);
}

// The characters of text row `row` from column `col`, read back from the draw page by
// matching every 8x8 cell against the font ('?' where nothing matches).
inline std::string textAt(const Screen& screen, int row, int col, int count) {
    return readTextCells(screen, row, col, count);
}

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        dir_ = makeScratchFolder("play");
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        EXPECT_TRUE(cues_.empty()) << "the game stopped before every key and check was used";
        game_.reset();
        platform_.reset();
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    template <class P = HeadlessPlatform> Game& makeGame(const Edition& edition) {
        platform_ = std::make_unique<P>(consoleFont());
        game_ = std::make_unique<Game>(*platform_, edition);
        game_->screen.setMode(edition.mode());
        buildSprites(game_->screen, edition.colourMode, game_->sprites);
        game_->screen.setPages(0, 0);
        game_->screen.resetView();
        game_->palette.table = playFadeTable();
        fadeOut(*platform_, game_->palette);
        cues_.attach(*platform_);
        return *game_;
    }

    void keys(std::initializer_list<KeyValue> ks) { cues_.keys(ks); }
    void then(std::function<void()> check) { cues_.then(std::move(check)); }

    // Runs the play screens from `first` until a screen outside the play session is next
    // (returned) or the script runs out (Play returned). `seen` collects the screens entered.
    ScreenId run(ScreenId first) {
        ScreenId next = first;
        try {
            for (;;) {
                seen.push_back(next);
                switch (next) {
                case ScreenId::LevelStart:
                    next = startLevel(*game_);
                    break;
                case ScreenId::RestoreSaved:
                    next = restoreSavedPosition(*game_);
                    break;
                case ScreenId::Play:
                    next = playLoop(*game_);
                    break;
                case ScreenId::Complete:
                    next = completeLevel(*game_);
                    break;
                default:
                    return next;
                }
            }
        } catch (const OutOfCues&) {
            return ScreenId::Play;
        }
    }

    // Starts level `level` and runs until the script is done.
    ScreenId playLevel(int level) { return run(enterLevel(*game_, level)); }

    // Compares the shown picture with tests/golden/play/NAME.png.
    void expectGolden(const std::vector<std::uint32_t>& picture, const std::string& name) {
        test::expectGoldenPicture(picture, "play/" + name + ".png");
    }

    std::string row25() const { return textAt(game_->screen, 25, 1, 40); }
    Screen::Page page(int p) const { return game_->screen.page(p); }

    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Game> game_;
    KeyCues cues_;
    std::vector<ScreenId> seen;

  private:
    std::filesystem::path oldDir_, dir_;
};

} // namespace quadrillo::test
