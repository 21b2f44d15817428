// The window: the shown page through the palette, at 4:3, sharp, letterboxed.
#include "device/sdl/SdlDisplay.h"

#include "device/TextModePicture.h"

#include <algorithm>

namespace quadrillo {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000;

SdlPtr<SDL_Texture> streamingTexture(SDL_Renderer* renderer, int width, int height) {
    SdlPtr<SDL_Texture> t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height));
    if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
}

} // namespace

DisplayLayout layoutFor(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                        int maxTexture) {
    DisplayLayout layout;
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // The monitors of the time showed the 320x200 picture at 4:3.
    int w = windowWidth, h = windowWidth * 3 / 4;
    if (h > windowHeight) {
        h = windowHeight;
        w = windowHeight * 4 / 3;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    layout.picture = {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    int sx = std::max(1, (w + sourceWidth - 1) / sourceWidth);
    int sy = std::max(1, (h + sourceHeight - 1) / sourceHeight);
    sx = std::max(1, std::min(sx, maxTexture / sourceWidth));
    sy = std::max(1, std::min(sy, maxTexture / sourceHeight));
    layout.stageWidth = sourceWidth * sx;
    layout.stageHeight = sourceHeight * sy;
    return layout;
}

std::unique_ptr<SdlDisplay> SdlDisplay::open(const char* title, std::string& error) {
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());

    // The largest whole multiple of 320x240 that fits the desktop comfortably.
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240));
    }
    d->window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      320 * scale, 240 * scale,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!d->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(d->window_.get(), 320, 240);

    d->renderer_.reset(SDL_CreateRenderer(d->window_.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                              SDL_RENDERER_TARGETTEXTURE));
    if (!d->renderer_) {
        d->renderer_.reset(SDL_CreateRenderer(d->window_.get(), -1,
                                              SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!d->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_.get(), &info) == 0) {
        d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        d->maxTexture_ =
            std::max(640, std::min(info.max_texture_width > 0 ? info.max_texture_width : 4096,
                                   info.max_texture_height > 0 ? info.max_texture_height : 4096));
    }
    SDL_DisplayMode mode;
    int displayIndex = SDL_GetWindowDisplayIndex(d->window_.get());
    if (SDL_GetCurrentDisplayMode(std::max(displayIndex, 0), &mode) == 0 && mode.refresh_rate >= 24)
        d->framePeriod_ = 1.0 / mode.refresh_rate;

    d->page_ = streamingTexture(d->renderer_.get(), ScreenWidth, ScreenHeight);
    d->text_ = streamingTexture(d->renderer_.get(), TextModeWidth, TextModeHeight);
    if (!d->page_ || !d->text_) {
        error = SDL_GetError();
        return nullptr;
    }
    return d;
}

void SdlDisplay::drawSource(const Screen& screen, int& width, int& height) {
    if (screen.mode() == Mode::Text80) {
        width = TextModeWidth;
        height = TextModeHeight;
        textModeToRgb(screen, pixels_, Opaque);
        SDL_UpdateTexture(text_.get(), nullptr, pixels_.data(), width * 4);
        return;
    }
    width = ScreenWidth;
    height = ScreenHeight;
    std::uint32_t colours[16];
    for (int a = 0; a < 16; ++a)
        colours[a] = Opaque | screen.rgbOf(a);
    const Screen::Page& page = screen.page(screen.shownPage());
    pixels_.resize(page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        pixels_[i] = colours[page[i] & 15];
    SDL_UpdateTexture(page_.get(), nullptr, pixels_.data(), width * 4);
}

void SdlDisplay::present(const Screen& screen) {
    SDL_Renderer* r = renderer_.get();
    int sourceWidth = 0, sourceHeight = 0;
    drawSource(screen, sourceWidth, sourceHeight);
    SDL_Texture* source = sourceWidth == ScreenWidth ? page_.get() : text_.get();

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    DisplayLayout layout = layoutFor(outW, outH, sourceWidth, sourceHeight, maxTexture_);

    // Sharp stage: each source pixel becomes a block of whole device pixels ...
    int stageW = 0, stageH = 0;
    if (stage_) SDL_QueryTexture(stage_.get(), nullptr, nullptr, &stageW, &stageH);
    if (!stage_ || stageW != layout.stageWidth || stageH != layout.stageHeight ||
        stageSourceWidth_ != sourceWidth) {
        stage_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       layout.stageWidth, layout.stageHeight));
        if (stage_) SDL_SetTextureScaleMode(stage_.get(), SDL_ScaleModeLinear);
        stageSourceWidth_ = sourceWidth;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    if (stage_) {
        SDL_SetRenderTarget(r, stage_.get());
        SDL_RenderCopy(r, source, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderClear(r);
        // ... and only the last small step to the window's size is smoothed.
        SDL_RenderCopy(r, stage_.get(), nullptr, &layout.picture);
    } else {
        SDL_RenderClear(r);
        SDL_RenderCopy(r, source, nullptr, &layout.picture);
    }
    SDL_RenderPresent(r);
}

void SdlDisplay::toggleFullscreen() {
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    SDL_SetWindowFullscreen(window_.get(),
                            (flags & SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

} // namespace quadrillo
