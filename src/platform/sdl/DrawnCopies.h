#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace crostic {

// Textures as the software renderer draws them: stretched whole to their size on screen, with
// their tint and fade worked into the texels.
//
// Stretched beforehand because the software renderer cuts a scaled copy by the clip rect before
// stretching it, which samples it differently from the copy drawn whole; every copy is then a
// plain blit that any clip cuts exactly, so a partial redraw paints what a whole one does. Tinted
// beforehand because a blit that tints or fades as it blends takes SDL's slowest path, several
// times the cost of a plain blended one (two faint rings around the menu's pulsing button were
// most of what an idle menu cost).
//
// Copies asked for in more than one frame are kept while they fit a small budget: the pulsing
// button cycles through the same few dozen sizes, a tinted icon at rest is the same copy every
// frame. A copy asked for once (each step of a fade), one too large to keep (a zooming backdrop
// makes a screen-sized one each frame) and one made once the budget is full are freed at the end
// of their frame, and a kept one not drawn for a few seconds goes too. Filling up and then
// refusing newcomers keeps a cycle larger than the budget partly served, where dropping the
// oldest would serve it not at all.
class DrawnCopies {
  public:
    // A colour and alpha modulation, in bytes.
    struct Tint {
        Uint8 r = 255;
        Uint8 g = 255;
        Uint8 b = 255;
        Uint8 a = 255;
        bool IsNone() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        std::uint32_t Packed() const {
            return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
                   static_cast<std::uint32_t>(b) << 8 | a;
        }
    };

    // Copies of at most this many pixels may be kept (a quarter of a 540 x 960 screen).
    static constexpr long long KEEP_PIXELS = 1 << 17;
    // What kept copies may take together: a phone-sized menu's pulse, every size of it.
    static constexpr std::size_t KEEP_BYTES = 20u << 20;
    // Drawn frames a kept copy survives undrawn: longer than a pulse's whole cycle.
    static constexpr std::uint64_t KEEP_FRAMES = 240;

    explicit DrawnCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DrawnCopies();
    DrawnCopies(const DrawnCopies&) = delete;
    DrawnCopies& operator=(const DrawnCopies&) = delete;

    // source (whose cache id is sourceId) stretched to width x height with the source's scale
    // mode and tinted, or null when SDL refuses; the renderer's target and clip are as they were.
    SDL_Texture* Get(SDL_Texture* source, std::uint64_t sourceId, int width, int height, Tint tint);
    bool Has(std::uint64_t sourceId, int width, int height, Tint tint) const {
        return copies_.count(Key{sourceId, width, height, tint.Packed()}) != 0;
    }
    void EndFrame();
    // Every copy alive, and those of them kept for later frames.
    std::size_t Bytes() const { return bytes_; }
    std::size_t KeptBytes() const { return keptBytes_; }

  private:
    using Key = std::tuple<std::uint64_t, int, int, std::uint32_t>;
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        bool kept = false;
    };
    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    // The last frame each copy was asked for, kept or not: a second frame's ask keeps it.
    std::map<Key, std::uint64_t> asked_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t keptBytes_ = 0;
};

}  // namespace crostic
