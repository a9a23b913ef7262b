#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/DrawnCopies.h"
#include "platform/sdl/IconLibrary.h"
#include "platform/sdl/TextureCache.h"

namespace crostic {

class TextRenderer;

// Draws a frame's draw list with an SDL renderer, in order, onto the canvas area of the output.
// Every shape is one copy of a texture pre-rendered at the size it is drawn, with its fill,
// gradient, outline and soft shadow baked in; plain rectangles are filled directly. Alphas are
// baked relative to the shape's strongest one and applied when drawing, so a fading shape keeps
// its texture; objects scaled by animations reuse the texture of their unscaled size, and rotation
// turns the copy about the object's centre. With the software renderer, a stretched or tinted
// texture is drawn from a copy stretched and tinted beforehand (DrawnCopies), and the backdrop
// (the leading layers that cover the whole canvas) is kept composed in one texture of the
// output's size once it is the same in two frames running: a partial redraw copies its area
// instead of blending every layer of it again, and paints the same pixels.
class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& iconDirectory, TextRenderer* text);

    // Draws the whole list; with damage (output pixels), only those areas are cleared and drawn
    // again from the commands that reach into them, the rest of the previous frame staying.
    //
    // A whole frame may spread its texture making over frames: it makes at most largeTextures
    // large textures (a full-screen backdrop, a big icon; the back-most first) and leaves the
    // other large ones out, or draws them unstretched, so that a screen's first frame comes
    // fast; with a drawing time (drawMs, not negative), once it has drawn that long and made
    // something, it leaves out every shape, icon or label that still needs making (what it has
    // drawn once stays).
    // Deferred() then says the next frame must be drawn whole again. Negative: no limit, as
    // for a partial redraw, a shot or a comparison.
    void Draw(const DrawList& list, const CanvasView& view, const std::vector<SDL_Rect>* damage = nullptr,
              int largeTextures = -1, double drawMs = -1.0);
    // Whether the last Draw left something out for a later frame.
    bool Deferred() const { return deferred_; }

    // Makes the textures and glyphs the list will draw, drawing nothing: at most one large
    // texture, and none started once budgetMs have gone. True when all of them are made (or the
    // texture cache has no room to spare for them); false when some are left for another call.
    bool Prepare(const DrawList& list, const CanvasView& view, double budgetMs);

    // Textures at least this many pixels are large.
    static constexpr int LARGE_PIXELS = 256 * 256;

    // What the caches hold: shape and icon textures; the stretched and tinted copies alive and
    // the composed backdrop.
    const TextureCache& Textures() const { return textures_; }
    std::size_t StretchedBytes() const {
        return (copies_ ? copies_->Bytes() : 0) +
               (underlay_ != nullptr ? static_cast<std::size_t>(underlayWidth_) * underlayHeight_ * 4u : 0);
    }
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    static constexpr Color LETTERBOX = Color{0.051f, 0.090f, 0.188f, 1.0f};

  private:
    // An object's rect on the output before rotation, with the rotation about its centre.
    struct Placement {
        SDL_FRect rect;
        float angle = 0.0f;  // degrees clockwise on the output
        float pixelWidth = 0.0f;
        float pixelHeight = 0.0f;
    };
    // Draws commands [0, end) into area (null: the whole output); the first under of them may be
    // copied from the composed backdrop.
    void DrawArea(const DrawList& list, const SDL_Rect* area, size_t under, size_t end);
    // How many leading commands of list the composed backdrop holds for this frame (composing
    // it now if they are as they were in the last frame drawn), 0 when it is not used.
    size_t UseBackdrop(const DrawList& list);
    Placement Place(const DrawCommand& cmd) const;
    // Whether the shape is filled directly, with no texture.
    bool Plain(const DrawCommand& cmd, const Placement& place) const;
    // The side in output pixels of the square texture an icon is drawn from.
    static int IconSide(const DrawCommand& cmd, const Placement& place);
    // Whether the command paints every pixel of area opaquely.
    bool Hides(const DrawCommand& cmd, const SDL_Rect& area) const;
    void DrawShape(const DrawCommand& cmd);
    void DrawIcon(const DrawCommand& cmd);
    void PushClip(const Rect& canvasClip);
    void PopClip();
    void ApplyClip(const SDL_Rect& rect);
    void DrawWhole(const TextureCache::Entry& texture, const SDL_FRect& rect, float angle, Color color);
    // The shape's texture and how far it reaches beyond the shape on each side (its shadow), with
    // the alpha to draw it at; null when nothing of it shows.
    const TextureCache::Entry* ShapeTexture(const DrawCommand& cmd, const Placement& place, int& margin,
                                            float& alpha);

    // Whether a texture of this size may be made in this frame: always, unless it is large and
    // the frame has made the large ones it may, or (timed) the frame is past its drawing time.
    bool MayMake(int width, int height, bool timed = true);
    // Whether the frame has made something and is past its drawing time: what is left to make
    // then waits for the next frame (and the frame is marked deferred).
    bool OutOfTime();

    SDL_Renderer* renderer_;
    int largeLeft_ = -1;     // large textures this frame may still make; negative: any number
    uint64_t deadline_ = 0;  // performance counter past which nothing is made; 0: never
    bool madeSome_ = false;  // this frame has made something: the deadline holds from now on
    bool deferred_ = false;
    TextureCache textures_;
    IconLibrary icons_;
    TextRenderer* text_;
    std::unique_ptr<DrawnCopies> copies_;  // software renderers only
    CanvasView view_;
    std::vector<SDL_Rect> clips_;
    SDL_Texture* underlay_ = nullptr;
    int underlayWidth_ = 0;
    int underlayHeight_ = 0;
    CanvasView underlayView_;
    std::vector<DrawCommand> underlayCommands_;  // what underlay_ shows; empty: nothing
    std::vector<DrawCommand> lastBackdrop_;      // the backdrop of the last frame drawn without it
};

}  // namespace crostic
