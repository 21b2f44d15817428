// A game on the headless platform in a scratch folder with a small image file, keys on cue.
#pragma once

#include "device/TextReadback.h"
#include "device/headless/HeadlessPlatform.h"
#include "device/headless/Png.h"
#include "editions/Editions.h"
#include "editions/Screens.h"
#include "presentation/PaletteEffects.h"
#include "tests/support/Golden.h"
#include "tests/support/KeyCues.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace quadrillo::test {

inline const Font& menuFont() {
    static const Font font = Font::loadDefault();
    return font;
}

// A headless platform that also takes a picture of the screen while the title is up: the title
// switches the lock keys off while it shows.
class MenuPlatform : public HeadlessPlatform {
  public:
    MenuPlatform() : HeadlessPlatform(menuFont()) {}
    void clearToggleKeys() override {
        titlePicture = shownPicture(screen());
        ++toggleClears;
    }
    // Told of every counted pause before it passes, to follow a screen drawn step by step.
    void pause(std::int64_t turns) override {
        if (onPause) onPause(turns);
        HeadlessPlatform::pause(turns);
    }
    // Told of every pass of a polling loop before it passes.
    void pass(std::int64_t micros) override {
        if (onPass) onPass(micros);
        HeadlessPlatform::pass(micros);
    }
    std::vector<std::uint32_t> titlePicture;
    int toggleClears = 0;
    std::function<void(std::int64_t)> onPause;
    std::function<void(std::int64_t)> onPass;
};

// Writes a small image file of the edition's layout: a 20x20 tile of stripes and a 40x24
// picture, so that the title and the menu have something to put.
inline void writeImageFile(const std::filesystem::path& path, ColourMode mode) {
    const int top = mode == ColourMode::Colour16 ? 15 : 3;
    Sprite tile{20, 20, std::vector<std::uint8_t>(400)};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            tile.pixels[y * 20 + x] = static_cast<std::uint8_t>(((x + y) / 5) % (top + 1));
    Sprite picture{40, 24, std::vector<std::uint8_t>(40 * 24, static_cast<std::uint8_t>(top))};
    std::vector<std::uint8_t> data = tile.toStored(mode);
    const std::vector<std::uint8_t> more = picture.toStored(mode);
    data.insert(data.end(), more.begin(), more.end());
    std::vector<std::uint8_t> file = {253,
                                      0,
                                      0,
                                      0,
                                      0,
                                      static_cast<std::uint8_t>(data.size() & 255),
                                      static_cast<std::uint8_t>(data.size() >> 8)};
    file.insert(file.end(), data.begin(), data.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// Each test runs in a scratch folder that holds both image files.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = makeScratchFolder("menu");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        writeImageFile("EGATITLE.", ColourMode::Colour16);
        writeImageFile("CGATITLE.", ColourMode::Colour4);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_, old_;
};

// The game and its keys on cue (see KeyCues).
class Driver {
  public:
    // The screen is in the edition's mode and the play fade table is in force, as the title
    // leaves them.
    explicit Driver(const Edition& edition) : game(platform, edition) {
        game.screen.setMode(edition.mode());
        usePlayFadeTable(game.palette);
        cues_.attach(platform);
    }

    Driver& key(const KeyValue& k) {
        cues_.key(k);
        return *this;
    }
    Driver& type(const std::string& text) {
        cues_.type(text);
        return *this;
    }
    Driver& then(std::function<void()> check) {
        cues_.then(std::move(check));
        return *this;
    }

    // Runs one screen (which may stop with OutOfCues); returns the next screen, or nothing.
    std::optional<ScreenId> run(ScreenId screen) {
        try {
            return enterScreen(game, screen);
        } catch (const OutOfCues&) {
            return std::nullopt;
        }
    }

    // The characters of text row `row`, columns `col` to `col + count - 1`, read back from the
    // draw page ('?' for a cell that is no glyph).
    std::string text(int row, int col, int count) const {
        return readTextCells(game.screen, row, col, count);
    }

    // Compares a picture with tests/golden/menu/NAME.png.
    static void expectGolden(const std::vector<std::uint32_t>& picture, const std::string& name) {
        test::expectGoldenPicture(picture, "menu/" + name + ".png");
    }

    MenuPlatform platform;
    Game game;

  private:
    KeyCues cues_;
};

} // namespace quadrillo::test
