#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/ShapeRaster.h"

namespace crostic {

// Textures made once and drawn many times (pre-rendered shapes, icons), by a key that says
// everything that went into them. Once the textures take more memory than the budget, the least
// recently used ones are freed at the end of a frame (never one drawn in it), so animated sizes
// and colours do not pile up.
class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        // Every pixel fully covered: drawn without blending when not faded, which is far quicker
        // for the software renderer.
        bool opaque = false;
        // Never the same for two textures of one cache, even where SDL hands out a freed
        // texture's address again: what is derived from a texture is keyed by it.
        std::uint64_t id = 0;
    };

    // About what a ten-level session holds at 1080 x 1920 output pixels (8 MiB at 540 x 960).
    static constexpr size_t DEFAULT_BUDGET = 32u << 20;

    explicit TextureCache(SDL_Renderer* renderer, size_t budgetBytes = DEFAULT_BUDGET);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under key, marked as used this frame, or null.
    const Entry* Find(const std::string& key);
    bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Uploads the image (linear filtering, alpha blending) under key, in the byte order the
    // software renderer draws without converting; null when SDL refuses it.
    const Entry* Add(const std::string& key, const RgbaImage& image);
    // Takes ownership of a texture made elsewhere (icons).
    const Entry* Adopt(const std::string& key, SDL_Texture* texture, int width, int height);
    // Ends a frame: frees the least recently used textures beyond the budget.
    void EndFrame();
    size_t Size() const { return entries_.size(); }
    size_t Bytes() const { return bytes_; }
    size_t Budget() const { return budget_; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace crostic
