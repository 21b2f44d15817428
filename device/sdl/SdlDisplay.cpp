// The window: the shown page through the palette, at 4:3, sharp, letterboxed.
#include "device/sdl/SdlDisplay.h"

#include "device/TextModePicture.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

namespace quadrillo {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000;

// The size of an X window as the X server has it. The game links no X library: the function
// comes from the libX11 that SDL itself has loaded, so a game on another window system never
// needs it.
bool x11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    static const GetAttributes getAttributes = [] {
        void* x11 = SDL_LoadObject("libX11.so.6");
        return x11 ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(x11, "XGetWindowAttributes"))
                   : nullptr;
    }();
    XWindowAttributes attributes;
    if (!getAttributes || !getAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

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

    SDL_DisplayMode mode;
    int displayIndex = SDL_GetWindowDisplayIndex(d->window_.get());
    if (SDL_GetCurrentDisplayMode(std::max(displayIndex, 0), &mode) == 0 && mode.refresh_rate >= 24)
        d->framePeriod_ = 1.0 / mode.refresh_rate;

    const char* asked = SDL_getenv("QUADRILLO_RENDERER");
    if (!(asked && *asked)) {
        // The window's own surface without a GL texture behind it: asking whether GL would be
        // faster loads the GL library (most of the game's memory with a software GL) to learn
        // that it would not, since the scaling is done here anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(d->window_.get());
        if (surface && surface->format->BytesPerPixel == 4 && surface->format->Rshift == 16 &&
            surface->format->Gshift == 8 && surface->format->Bshift == 0)
            return d;
    }
    d->path_ = Path::Renderer;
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
        d->bottomUp_ = std::strcmp(info.name, "software") != 0;
        d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        d->maxTexture_ =
            std::max(640, std::min(info.max_texture_width > 0 ? info.max_texture_width : 4096,
                                   info.max_texture_height > 0 ? info.max_texture_height : 4096));
    }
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
}

void SdlDisplay::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (path_ == Path::Renderer)
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    else
        SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
    int realWidth = 0, realHeight = 0;
    if (x11WindowSize(window_.get(), realWidth, realHeight)) {
        // Only what lies in both can be drawn and seen.
        width = std::min(width, realWidth);
        height = std::min(height, realHeight);
    }
}

SDL_Rect SdlDisplay::rendererDrawable(int w, int h) const {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
    // A renderer that counts from the bottom shows the bottom of an output taller than the
    // window; the software renderer draws into the window's surface, from the top.
    return {0, bottomUp_ ? outH - h : 0, w, h};
}

bool SdlDisplay::present(const Screen& screen) {
    int sourceWidth = 0, sourceHeight = 0;
    drawSource(screen, sourceWidth, sourceHeight);
    // The window may have changed its size (full screen and back, a resize, another display)
    // without a word to the game: the size is read at every present, never only on an event.
    int width = 0, height = 0;
    drawableSize(width, height);
    if (width != drawnWidth_ || height != drawnHeight_) {
        drawnWidth_ = width;
        drawnHeight_ = height;
        fresh_ = true;
    }
    if (sourceWidth != shownWidth_ || shown_.size() != pixels_.size()) fresh_ = true;
    if (!fresh_ && pixels_ == shown_) return false;
    bool shown = true;
    if (path_ == Path::Surface)
        shown = presentSurface(sourceWidth, sourceHeight);
    else
        presentRenderer(sourceWidth, sourceHeight);
    if (shown) {
        shown_ = pixels_;
        shownWidth_ = sourceWidth;
        fresh_ = false;
    }
    return shown;
}

bool SdlDisplay::presentSurface(int sourceWidth, int sourceHeight) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return false;
    // Only the rows that differ from what the window shows are scaled and sent.
    int first = 0, last = sourceHeight - 1;
    if (!fresh_) {
        const auto width = static_cast<std::size_t>(sourceWidth);
        auto rowDiffers = [&](int y) {
            const std::size_t at = static_cast<std::size_t>(y) * width;
            return std::memcmp(&pixels_[at], &shown_[at], width * 4) != 0;
        };
        while (first < sourceHeight && !rowDiffers(first))
            ++first;
        while (last > first && !rowDiffers(last))
            --last;
    }
    // The surface can be larger than what the window shows: the picture goes where it is seen.
    DisplayLayout layout =
        layoutFor(std::min(surface->w, drawnWidth_), std::min(surface->h, drawnHeight_),
                  sourceWidth, sourceHeight, 1 << 20);
    const SDL_Rect& pic = layout.picture;
    if (fresh_ || scaler_.outWidth() != pic.w || scaler_.outHeight() != pic.h)
        scaler_.setSize(sourceWidth, sourceHeight, pic.w, pic.h);
    int firstRow = 0, endRow = pic.h;
    if (!fresh_) scaler_.outputRowsFor(first, last, firstRow, endRow);
    if (endRow <= firstRow) return true;

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int pitch = surface->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    if (fresh_) {
        for (int y = 0; y < surface->h; ++y)
            std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch, surface->w, 0xFF000000u);
    }
    scaler_.scale(pixels_.data(), firstRow, endRow,
                  pixels + static_cast<std::ptrdiff_t>(pic.y) * pitch + pic.x, pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (fresh_) return SDL_UpdateWindowSurface(window_.get()) == 0;
    SDL_Rect band{pic.x, pic.y + firstRow, pic.w, endRow - firstRow};
    return SDL_UpdateWindowSurfaceRects(window_.get(), &band, 1) == 0;
}

void SdlDisplay::presentRenderer(int sourceWidth, int sourceHeight) {
    SDL_Renderer* r = renderer_.get();
    SDL_Texture* source = sourceWidth == ScreenWidth ? page_.get() : text_.get();
    SDL_UpdateTexture(source, nullptr, pixels_.data(), sourceWidth * 4);

    const SDL_Rect drawable = rendererDrawable(drawnWidth_, drawnHeight_);
    DisplayLayout layout =
        layoutFor(drawable.w, drawable.h, sourceWidth, sourceHeight, maxTexture_);
    layout.picture.x += drawable.x;
    layout.picture.y += drawable.y;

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

std::vector<std::uint32_t> SdlDisplay::readWindow(int& width, int& height) const {
    std::vector<std::uint32_t> px;
    if (path_ == Path::Surface) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return px;
        drawableSize(width, height);
        width = std::min(width, surface->w);
        height = std::min(height, surface->h);
        px.resize(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&px[y * width],
                        static_cast<const char*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(width) * 4);
    } else {
        drawableSize(width, height);
        const SDL_Rect drawable = rendererDrawable(width, height);
        width = drawable.w;
        height = drawable.h;
        px.resize(static_cast<std::size_t>(width * height));
        SDL_RenderReadPixels(renderer_.get(), &drawable, SDL_PIXELFORMAT_ARGB8888, px.data(),
                             width * 4);
    }
    for (std::uint32_t& p : px)
        p &= 0xFFFFFF;
    return px;
}

void SdlDisplay::toggleFullscreen() {
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    SDL_SetWindowFullscreen(window_.get(),
                            (flags & SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

} // namespace quadrillo
