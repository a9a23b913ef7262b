/*
 * Renders stretched and tinted copies of textures so that later draws can be plain blits. Get
 * finds a copy by source id, size and tint or renders it, and EndFrame, called once a frame after
 * drawing, frees stale ones and advances the frame number that both measure age by. A copy
 * normally goes at the end of the first frame that did not use it; one that had to be made again
 * in a later frame may be kept longer, within a byte limit.
 */
#include "platform/sdl/DrawnCopies.h"

#include <iterator>

namespace crostic {

DrawnCopies::~DrawnCopies() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* DrawnCopies::Get(SDL_Texture* source, std::uint64_t sourceId, int width, int height, Tint tint) {
    const Key key{sourceId, width, height, tint.Packed()};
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
    // Get runs in the middle of drawing, so the target, the clip and the source's own modulation
    // are saved here and put back whether or not the copy succeeds.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    // Without blending, a tinted copy writes the tinted texels themselves, alpha included.
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_SetRenderTarget(renderer_, texture) == 0 &&
                       SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    // SDL reports an empty rect when clipping is off, so the flag decides; null turns clipping off
    // again.
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    if (!drawn) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    const auto asked = asked_.find(key);
    // Must be read before asked_ is updated below. A request from an earlier frame means the copy
    // was made, freed and is wanted again.
    const bool askedBefore = asked != asked_.end() && asked->second != frame_;
    const bool kept = askedBefore && static_cast<long long>(width) * height <= KEEP_PIXELS &&
                      keptBytes_ + bytes <= KEEP_BYTES;
    asked_[key] = frame_;
    copies_[key] = Copy{texture, bytes, frame_, kept};
    bytes_ += bytes;
    keptBytes_ += kept ? bytes : 0;
    return texture;
}

void DrawnCopies::EndFrame() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        const Copy& copy = it->second;
        // frame_ still names the frame just drawn, so a copy used in it has an equal lastUsed.
        const bool stale = copy.kept ? frame_ - copy.lastUsed >= KEEP_FRAMES : copy.lastUsed != frame_;
        if (stale) {
            bytes_ -= copy.bytes;
            keptBytes_ -= copy.kept ? copy.bytes : 0;
            SDL_DestroyTexture(copy.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
    // Old requests are forgotten, or asked_ would grow with each new size and tint of an
    // animation.
    for (auto it = asked_.begin(); it != asked_.end();) {
        it = frame_ - it->second >= KEEP_FRAMES ? asked_.erase(it) : std::next(it);
    }
    ++frame_;
}

}  // namespace crostic
