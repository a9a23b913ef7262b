#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace crostic {

// Textures stretched whole to the size they are drawn at, for the software renderer: it cuts a
// scaled copy by the clip rect before stretching it, which samples it differently from the copy
// drawn whole; stretched beforehand, every copy is a plain blit that any clip cuts exactly, so a
// partial redraw paints what a whole one does. A copy not drawn in a frame is freed at its end
// (a pulsing button makes a new size every frame; a zoomed backdrop keeps its one).
class StretchedCopies {
  public:
    explicit StretchedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StretchedCopies();
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;

    // source stretched to width x height (drawn with the source's scale mode), or null when SDL
    // refuses; the renderer's target and clip are as they were.
    SDL_Texture* Get(SDL_Texture* source, int width, int height);
    bool Has(SDL_Texture* source, int width, int height) const {
        return copies_.count(std::make_tuple(source, width, height)) != 0;
    }
    void EndFrame();
    std::size_t Bytes() const { return bytes_; }

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::tuple<SDL_Texture*, int, int>, Copy> copies_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
};

}  // namespace crostic
