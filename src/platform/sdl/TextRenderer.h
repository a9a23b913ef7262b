#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/DrawCommand.h"
#include "platform/Rect.h"
#include "platform/sdl/CanvasView.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayouter.h"

namespace crostic {

// Draws labels: lays the text out with the text layer at the output's pixel size (so glyphs are
// crisp at any window size), keeps the glyph atlas in one SDL texture (uploading only the part
// that changed) and copies each glyph tinted by the label's colour. The texture holds the
// atlas's top rows that have glyphs, made again twice as tall when they no longer fit: the
// first frame makes and clears a few hundred rows, not the whole atlas. Layouts come from the
// layouter's cache, so a label whose text did not change is not shaped again.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, TextLayouter& layouter, GlyphAtlas& atlas);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void Draw(const DrawCommand& cmd, const CanvasView& view);
    // The output pixels drawing the label may touch: the box around its glyphs as Draw places
    // them, a pixel wider for filtering; empty when no glyph shows. Much tighter than what a
    // label's box and font size allow, so that a changed letter repaints its own cell only.
    Rect InkBounds(const DrawCommand& cmd, const CanvasView& view);

    // Whether the label is laid out already and all its glyphs are in the atlas: drawing it then
    // shapes and rasterises nothing.
    bool Ready(const DrawCommand& cmd, const CanvasView& view);

    // The style a label is set in at a pixel scale of the canvas.
    static TextStyle StyleOf(const DrawCommand& cmd, float scale);

  private:
    struct Placed {
        AtlasGlyph glyph;
        SDL_FRect dst;  // whole pixels when the label is neither scaled nor rotated
    };
    // How the glyphs of placed_ are drawn: plain copies at their own size, or stretched and
    // turned by angle (degrees clockwise) about each one's centre.
    struct Turn {
        bool plain = true;
        float angle = 0.0f;
    };
    // What the layouter is asked for a label: its text in its style and box in output pixels.
    struct Request {
        TextStyle style;
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
    };
    static Request RequestOf(const DrawCommand& cmd, float scale);
    // Lays the label out and puts each of its glyphs on the output (placed_).
    Turn PlaceGlyphs(const DrawCommand& cmd, const CanvasView& view);
    // A texture tall enough for the atlas's rows in use.
    bool EnsureTexture();
    void Upload();

    static constexpr int MIN_TEXTURE_ROWS = 256;

    SDL_Renderer* renderer_;
    TextLayouter& layouter_;
    GlyphAtlas& atlas_;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    bool uploadWhole_ = false;      // a new texture: every row of it goes up
    bool clearedTextures_ = false;  // the renderer's new textures start transparent
    std::uint64_t uploadedVersion_ = 0;
    std::vector<Placed> placed_;
    std::vector<std::uint8_t> staging_;
};

}  // namespace crostic
