// The window: the shown page through the palette, at 4:3, sharp, letterboxed.
#pragma once

#include "device/Screen.h"
#include "device/sdl/SdlHandles.h"
#include "device/sdl/SharpScale.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrillo {

// Where the picture goes in a window of a given size, and how large the sharp stage is.
struct DisplayLayout {
    SDL_Rect picture{}; // the 4:3 picture, centred, black bars around it
    int stageWidth = 0; // the source scaled by whole numbers, just covering the picture
    int stageHeight = 0;
};
DisplayLayout layoutFor(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                        int maxTexture);

class SdlDisplay {
  public:
    // How the picture reaches the window. The window's own surface, scaled sharp in one pass
    // on the processor and updated only where the picture changed, costs least where there is
    // no graphics card; the renderer (nearest into a whole-number stage, then smooth) is kept
    // for comparison and as the way out where a window has no surface.
    enum class Path { Surface, Renderer };

    // Opens the window; returns nothing and sets `error` when there is no display.
    // QUADRILLO_RENDERER=gl (or any other value) chooses the renderer path.
    static std::unique_ptr<SdlDisplay> open(const char* title, std::string& error);

    // Draws what the screen shows (the page, or the 80-column text) and presents the part that
    // changed; false when the picture is the one shown already and nothing was presented.
    bool present(const Screen& screen);
    void toggleFullscreen();
    // The window was resized or lost its textures: the next present draws everything anew.
    void invalidate() {
        stage_.reset();
        fresh_ = true;
    }
    Path path() const { return path_; }
    // The size of what the window shows, in pixels, read afresh. Where the window system can be
    // asked, its answer counts: SDL can lag behind it (a full-screen request that no window
    // manager carried out leaves SDL sure that the window covers the screen) and never tell.
    void drawableSize(int& width, int& height) const;
    // The window's pixels as 0xRRGGBB, as last presented: the part that the window shows (for
    // tests).
    std::vector<std::uint32_t> readWindow(int& width, int& height) const;
    // One display frame, in seconds.
    double framePeriod() const { return framePeriod_; }
    bool vsync() const { return vsync_; }
    SDL_Window* window() const { return window_.get(); }

  private:
    SdlDisplay() = default;
    void drawSource(const Screen& screen, int& width, int& height);
    bool presentSurface(int sourceWidth, int sourceHeight);
    void presentRenderer(int sourceWidth, int sourceHeight);
    // Where a drawable part of w x h lies in the renderer's output.
    SDL_Rect rendererDrawable(int w, int h) const;

    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> page_;  // 320x200 streaming
    SdlPtr<SDL_Texture> text_;  // 640x200 streaming, the 80-column text screen
    SdlPtr<SDL_Texture> stage_; // nearest-neighbour scaled target
    int stageSourceWidth_ = 0;
    int maxTexture_ = 4096;
    double framePeriod_ = 1.0 / 60;
    bool vsync_ = false;
    std::vector<std::uint32_t> pixels_;

    Path path_ = Path::Surface;
    bool bottomUp_ = false; // the renderer counts its output from the bottom (GL)
    bool fresh_ = true;     // the next present draws the whole window
    int drawnWidth_ = 0;    // the drawable size the window was last drawn for
    int drawnHeight_ = 0;
    std::vector<std::uint32_t> shown_; // the source picture as last presented
    int shownWidth_ = 0;
    SharpScaler scaler_;
};

} // namespace quadrillo
