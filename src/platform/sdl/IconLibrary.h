#pragma once

#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/sdl/TextureCache.h"

namespace crostic {

// The game's SVG icons (assets/icons/NAME.svg, drawn on a 64 x 64 view box), rasterised by
// SDL_image at the pixel size they are drawn at and kept in the texture cache. A missing or
// broken icon is logged once and then drawn as nothing.
class IconLibrary {
  public:
    IconLibrary(std::filesystem::path directory, TextureCache& cache);

    // The icon as a square texture side pixels wide, or null.
    const TextureCache::Entry* Texture(const std::string& name, int side);
    // Whether that texture is made already.
    bool Has(const std::string& name, int side) const;

  private:
    static std::string Key(const std::string& name, int side);
    const std::string* Source(const std::string& name);

    std::filesystem::path directory_;
    TextureCache& cache_;
    std::unordered_map<std::string, std::string> sources_;
    std::set<std::string> missing_;
};

}  // namespace crostic
