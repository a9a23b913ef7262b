#include "platform/sdl/OffscreenPicture.h"

#include "platform/DrawList.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/text/GlyphAtlas.h"

namespace crostic {

SDL_Surface* DrawOffscreen(const DrawList& list, const Rect& area, int width, int height, FontLibrary& fonts,
                           TextLayouter& layouter, const std::filesystem::path& iconDirectory,
                           std::string& error) {
    if (width <= 0 || height <= 0 || area.width <= 0.0f || area.height <= 0.0f || area.x < 0.0f ||
        area.y < 0.0f) {
        error = "an empty picture";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        // The area's top-left corner (canvas y grows upwards) at the picture's, scaled to its
        // width; the view's canvas ends at the area's top and right, so its clip holds the area
        // even where the area reaches past the scene's own canvas.
        CanvasView view;
        view.outputWidth = width;
        view.outputHeight = height;
        view.canvas = {area.x + area.width, area.y + area.height};
        view.scale = static_cast<float>(width) / area.width;
        view.offsetX = -area.x * view.scale;
        view.offsetY = 0.0f;
        GlyphAtlas atlas(fonts);
        TextRenderer text(renderer, layouter, atlas);
        DrawListRenderer drawer(renderer, iconDirectory, &text);
        drawer.Draw(list, view);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

}  // namespace crostic
