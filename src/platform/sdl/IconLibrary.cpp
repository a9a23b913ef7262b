#include "platform/sdl/IconLibrary.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace crostic {

IconLibrary::IconLibrary(std::filesystem::path directory, TextureCache& cache)
    : directory_(std::move(directory)), cache_(cache) {}

const std::string* IconLibrary::Source(const std::string& name) {
    if (auto it = sources_.find(name); it != sources_.end()) {
        return &it->second;
    }
    if (missing_.count(name) != 0) {
        return nullptr;
    }
    std::ifstream in(directory_ / (name + ".svg"), std::ios::binary);
    if (!in) {
        Log::Warning("IconLibrary: icon '{0}' not found in {1}", name, directory_.string());
        missing_.insert(name);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return &sources_.emplace(name, text.str()).first->second;
}

std::string IconLibrary::Key(const std::string& name, int side) {
    return "icon:" + name + ":" + std::to_string(side);
}

bool IconLibrary::Has(const std::string& name, int side) const {
    return cache_.Contains(Key(name, side));
}

const TextureCache::Entry* IconLibrary::Texture(const std::string& name, int side) {
    if (side <= 0) {
        return nullptr;
    }
    const std::string key = Key(name, side);
    if (const TextureCache::Entry* entry = cache_.Find(key)) {
        return entry;
    }
    const std::string* source = Source(name);
    if (source == nullptr) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
    SDL_Surface* surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, side, side) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (surface == nullptr) {
        Log::Warning("IconLibrary: icon '{0}' couldn't be drawn: {1}", name, IMG_GetError());
        missing_.insert(name);
        sources_.erase(name);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(cache_.Renderer(), surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    return cache_.Adopt(key, texture, w, h);
}

}  // namespace crostic
