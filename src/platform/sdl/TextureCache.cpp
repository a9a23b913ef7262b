#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace crostic {

namespace {

size_t BytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

const TextureCache::Entry* TextureCache::Add(const std::string& key, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (texture == nullptr) {
        Log::Warning("TextureCache: a {0}x{1} texture couldn't be made: {2}", image.width, image.height,
                     SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint32_t> argb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    bool opaque = true;
    for (size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        argb[i] = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                  (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        opaque = opaque && p[3] == 255;
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
    const Entry* entry = Adopt(key, texture, image.width, image.height);
    entries_[key].opaque = opaque;
    return entry;
}

const TextureCache::Entry* TextureCache::Adopt(const std::string& key, SDL_Texture* texture, int width,
                                               int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry& entry = entries_[key];
    if (entry.texture != nullptr && entry.texture != texture) {
        SDL_DestroyTexture(entry.texture);
    }
    if (entry.texture != nullptr) {
        bytes_ -= BytesOf(entry.width, entry.height);
    }
    entry = Entry{texture, width, height, frame_, false, nextId_++};
    bytes_ += BytesOf(width, height);
    return &entry;
}

void TextureCache::EndFrame() {
    if (bytes_ > budget_) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(entries_.size());
        for (const auto& [key, entry] : entries_) {
            if (entry.lastUsed != frame_) {
                byAge.emplace_back(entry.lastUsed, key);
            }
        }
        std::sort(byAge.begin(), byAge.end());
        for (size_t i = 0; i < byAge.size() && bytes_ > budget_; ++i) {
            auto it = entries_.find(byAge[i].second);
            bytes_ -= BytesOf(it->second.width, it->second.height);
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace crostic
