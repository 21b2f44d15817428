// SDL objects held by std::unique_ptr, each with the deleter that SDL asks for.
#pragma once

#include <SDL.h>

#include <memory>

namespace quadrillo {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

template <typename T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

} // namespace quadrillo
