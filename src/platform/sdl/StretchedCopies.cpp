#include "platform/sdl/StretchedCopies.h"

namespace crostic {

StretchedCopies::~StretchedCopies() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* StretchedCopies::Get(SDL_Texture* source, int width, int height) {
    const auto key = std::make_tuple(source, width, height);
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &scale);
    SDL_SetTextureScaleMode(texture, scale);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    // The texels as they are: no tint, no blending.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_SetRenderTarget(renderer_, texture) == 0 &&
                       SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    if (!drawn) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    copies_[key] = Copy{texture, frame_};
    bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    return texture;
}

void StretchedCopies::EndFrame() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.lastUsed != frame_) {
            int w = 0;
            int h = 0;
            SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
            bytes_ -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
            SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace crostic
