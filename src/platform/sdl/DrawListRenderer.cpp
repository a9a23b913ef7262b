/*
 * Replays a list of draw commands, back to front, through an SDL renderer. Draw sets the view and
 * the limits on making textures, lets UseBackdrop compose or reuse the leading layers, then runs
 * DrawArea over the whole output or once for each damaged area. Place turns a command's canvas
 * rect into output pixels; textured shapes and icons get a cached texture and go through
 * DrawWhole, which on a software renderer may swap in a copy already stretched and tinted. View,
 * limits and clip stack are members shared by these steps, so the private methods rely on Draw or
 * Prepare having set them.
 */
#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/sdl/TextRenderer.h"

namespace crostic {

namespace {

// Clamping comes first because a value outside 0 to 255 would wrap in a Uint8. 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL keeps colour and alpha modulation on the texture itself, so a texture shared by several
// commands must be given its tint again before each copy.
void Modulate(SDL_Texture* texture, DrawnCopies::Tint tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

// Rects that do not overlap give one of zero size, and intersecting that again is empty too, so a
// clip nested in an empty one stays empty.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) {
        return SDL_Rect{a.x, a.y, 0, 0};
    }
    return out;
}

// Rounds the edges, not the size, so rects that share an edge meet without a gap or an overlap. x
// 10.4 with width 5.3 runs from 10 to 16 (15.7 rounded), and a neighbour starting at 15.7 starts
// at 16.
SDL_Rect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Milliseconds to performance counter ticks: at 1,000,000 ticks a second, 8 ms is 8000. ms must
// not be negative, since a negative double has no defined value as uint64_t.
uint64_t Ticks(double ms) {
    return static_cast<uint64_t>(ms * static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0);
}

// The threshold is about half a step of an 8-bit alpha (0.002 * 255 = 0.51), so what is dropped
// would hardly show.
bool Visible(const Color& c) {
    return c.a > 0.002f;
}

// The corner radius in output pixels, never more than half the shorter side (pills).
float PixelRadius(const DrawCommand& cmd, float scale, float pixelWidth, float pixelHeight) {
    if (cmd.shape != ImageShape::RoundedRectangle) {
        return 0.0f;
    }
    return std::clamp(cmd.cornerRadius * scale, 0.0f, std::min(pixelWidth, pixelHeight) * 0.5f);
}

}  // namespace

// icons_ is given textures_, so textures_ must stay declared before it in the class: members are
// built in that order and destroyed in reverse.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& iconDirectory,
                                   TextRenderer* text)
    : renderer_(renderer), textures_(renderer), icons_(iconDirectory, textures_), text_(text) {
    SDL_RendererInfo info;
    // Otherwise copies_ stays null, which also turns the composed backdrop off in UseBackdrop and
    // leaves stretching and tinting to SDL at each copy.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
        copies_ = std::make_unique<DrawnCopies>(renderer);
    }
}

// Must run before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// underlay_ dangling.
DrawListRenderer::~DrawListRenderer() {
    if (underlay_ != nullptr) {
        SDL_DestroyTexture(underlay_);
    }
}

void DrawListRenderer::Draw(const DrawList& list, const CanvasView& view, const std::vector<SDL_Rect>* damage,
                            int largeTextures, double drawMs) {
    view_ = view;
    // Damage lifts both limits: largeLeft_ of -1 makes MayMake agree to everything and keeps
    // deadline_ at 0. The drawing time therefore counts only together with a largeTextures that is
    // not negative.
    largeLeft_ = damage == nullptr ? largeTextures : -1;
    deadline_ = largeLeft_ >= 0 && drawMs >= 0.0 ? SDL_GetPerformanceCounter() + Ticks(drawMs) : 0;
    madeSome_ = false;
    deferred_ = false;
    // Comes after the limits are reset, since composing the backdrop makes textures too and uses
    // up the same allowance. What it defers stays marked in deferred_ for the caller.
    const size_t under = UseBackdrop(list);
    const size_t end = list.Commands().size();
    if (damage == nullptr) {
        DrawArea(list, nullptr, under, end);
    } else {
        for (const SDL_Rect& area : *damage) {
            DrawArea(list, &area, under, end);
        }
    }
    // SDL would otherwise keep the last area's clip for whatever the caller draws next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Once per frame, after the last area: a call for each area would age the copies by several
    // frames at a time.
    if (copies_) {
        copies_->EndFrame();
    }
    textures_.EndFrame();
}

// Takes two frames to settle. With the same leading layers in frames 1, 2 and 3, frame 1 only
// notes them in lastBackdrop_ and draws them one by one, frame 2 composes them into underlay_, and
// frame 3 finds them there. Text or a clip command ends the run of layers.
size_t DrawListRenderer::UseBackdrop(const DrawList& list) {
    if (!copies_) {
        return 0;
    }
    const std::vector<DrawCommand>& commands = list.Commands();
    const Rect canvas = view_.CanvasArea();
    size_t count = 0;
    while (count < commands.size()) {
        const DrawCommand& cmd = commands[count];
        if (cmd.kind != DrawCommand::Kind::Shape && cmd.kind != DrawCommand::Kind::Icon) {
            break;
        }
        const Rect px = view_.CanvasToPixelRect(DrawList::Bounds(cmd));
        // Covering is judged by bounds alone, not by opacity. A translucent layer may count,
        // because DrawArea composes the layers with blending over the letterbox colour just as it
        // draws them directly.
        if (px.x > canvas.x || px.y > canvas.y || px.x + px.width < canvas.x + canvas.width ||
            px.y + px.height < canvas.y + canvas.height) {
            break;
        }
        ++count;
    }
    // One layer alone is as quick to draw as to copy.
    if (count < 2) {
        return 0;
    }
    const auto same = [&](const std::vector<DrawCommand>& held) {
        return held.size() == count && std::equal(held.begin(), held.end(), commands.begin());
    };
    if (underlay_ != nullptr && underlayView_ == view_ && same(underlayCommands_)) {
        return count;
    }
    // Cleared before underlay_ is touched, so that each early return below leaves it marked as
    // holding nothing. An empty list cannot match by mistake, as count is at least 2 here.
    underlayCommands_.clear();
    // A backdrop that changes every frame (a zoom) is never worth composing.
    if (!same(lastBackdrop_)) {
        lastBackdrop_.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
        return 0;
    }
    if (underlay_ == nullptr || underlayWidth_ != view_.outputWidth ||
        underlayHeight_ != view_.outputHeight) {
        if (underlay_ != nullptr) {
            SDL_DestroyTexture(underlay_);
        }
        underlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      view_.outputWidth, view_.outputHeight);
        underlayWidth_ = underlay_ != nullptr ? view_.outputWidth : 0;
        underlayHeight_ = underlay_ != nullptr ? view_.outputHeight : 0;
        if (underlay_ == nullptr) {
            return 0;
        }
        // The composed pixels already include the letterbox and the layers, so copying them
        // replaces what is there instead of mixing with it.
        SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
    }
    // The caller may be drawing into a texture of its own, so the target is remembered and put
    // back rather than reset to the window.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, underlay_) != 0) {
        return 0;
    }
    // under is 0 here, or DrawArea would copy underlay_ into itself while it is the render target.
    DrawArea(list, nullptr, 0, count);
    SDL_SetRenderTarget(renderer_, target);
    // A backdrop with a layer left for a later frame is not what later frames must show.
    if (deferred_) {
        // underlayCommands_ is still empty and lastBackdrop_ still matches, so the next frame with
        // these layers composes them again.
        return 0;
    }
    underlayView_ = view_;
    underlayCommands_ = lastBackdrop_;
    return count;
}

void DrawListRenderer::DrawArea(const DrawList& list, const SDL_Rect* area, size_t under, size_t end) {
    SDL_RenderSetClipRect(renderer_, area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(LETTERBOX.r), Byte(LETTERBOX.g), Byte(LETTERBOX.b), 255);
    // SDL_RenderClear ignores the clip rect and would wipe the whole output, so a single area is
    // filled as a rect instead.
    if (area != nullptr) {
        SDL_RenderFillRect(renderer_, area);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The bottom entry keeps drawing off the letterbox. PushClip can only narrow it and PopClip
    // leaves it in place, so clips_.back() is valid until the next DrawArea.
    clips_.clear();
    const SDL_Rect canvas = ToPixels(view_.CanvasArea());
    clips_.push_back(area != nullptr ? Intersect(canvas, *area) : canvas);
    ApplyClip(clips_.back());
    // Whether what a command may paint reaches into the area at all.
    auto reaches = [this, area](const DrawCommand& cmd) {
        if (area == nullptr) {
            return true;
        }
        const Rect px = view_.CanvasToPixelRect(DrawList::Bounds(cmd));
        // Rounded outwards, with 2 pixels to spare for the fraction that floor drops. x 10.9 with
        // width 5.2 ends at 16.1; 10 + 6 would stop at 16 and miss a pixel, 10 + 8 does not.
        const SDL_Rect bounds{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)),
                              static_cast<int>(std::ceil(px.width)) + 2,
                              static_cast<int>(std::ceil(px.height)) + 2};
        return SDL_HasIntersection(&bounds, area) == SDL_TRUE;
    };
    // What lies under an opaque rectangle covering the whole area is never seen: drawing starts
    // at the last such one outside any clip (a full-screen backdrop hides the screens behind).
    const SDL_Rect whole = clips_.back();
    const std::vector<DrawCommand>& commands = list.Commands();
    // Stays 0 when nothing hides the area, and then nothing is skipped.
    size_t first = 0;
    int depth = 0;
    for (size_t i = 0; i < end; ++i) {
        const DrawCommand& cmd = commands[i];
        depth += cmd.kind == DrawCommand::Kind::PushClip  ? 1
                 : cmd.kind == DrawCommand::Kind::PopClip ? -1
                                                          : 0;
        if (depth == 0 && Hides(cmd, whole)) {
            first = i;
        }
    }
    size_t begin = 0;
    // When the hiding rectangle lies at or past under, none of the composed layers show and the
    // copy would be wasted: with under 3 and first 5 the loop just skips ahead to 5. Starting at
    // under misses no clip command, since UseBackdrop counts only shapes and icons.
    if (under > 0 && first < under) {
        // The backdrop's layers as they were composed: the same pixels, one plain copy.
        SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr);
        begin = under;
    }
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& cmd = commands[i];
        // Clip commands run even among the hidden ones, so the clip stack is in step with the list
        // when drawing starts.
        if (i < first && cmd.kind != DrawCommand::Kind::PushClip && cmd.kind != DrawCommand::Kind::PopClip) {
            continue;
        }
        switch (cmd.kind) {
            case DrawCommand::Kind::Shape:
                if (reaches(cmd)) {
                    DrawShape(cmd);
                }
                break;
            case DrawCommand::Kind::Icon:
                if (reaches(cmd)) {
                    DrawIcon(cmd);
                }
                break;
            case DrawCommand::Kind::Text:
                if (text_ != nullptr && reaches(cmd)) {
                    // A label that is ready is drawn even past the deadline; only one that still
                    // needs work waits. Labels do not go through MayMake, so madeSome_ is set
                    // here.
                    if (deadline_ == 0 || text_->Ready(cmd, view_)) {
                        text_->Draw(cmd, view_);
                    } else if (!OutOfTime()) {
                        madeSome_ = true;
                        text_->Draw(cmd, view_);
                    }
                }
                break;
            case DrawCommand::Kind::PushClip:
                PushClip(cmd.clip);
                break;
            case DrawCommand::Kind::PopClip:
                PopClip();
                break;
        }
    }
}

// Goes through the same Place, ShapeTexture and IconSide as drawing does, so with the same view a
// later Draw asks the cache for the same textures.
bool DrawListRenderer::Prepare(const DrawList& list, const CanvasView& view, double budgetMs) {
    // Past three quarters of its budget the cache would soon free what is made here for nothing.
    if (textures_.Bytes() >= textures_.Budget() / 4 * 3) {
        return true;
    }
    view_ = view;
    // MayMake reports a refusal through deferred_, which belongs to the last Draw. It is borrowed
    // here, read into done at the end and put back, so Deferred() still answers for that Draw.
    const bool deferred = deferred_;
    largeLeft_ = 1;
    // Turns OutOfTime off; the loop below keeps its own time with budgetMs.
    deadline_ = 0;
    deferred_ = false;
    const uint64_t start = SDL_GetPerformanceCounter();
    bool done = true;
    bool madeSome = false;
    for (const DrawCommand& cmd : list.Commands()) {
        // Time is checked only once something has been made, so a budget shorter than the first
        // texture takes still gets that one made.
        if (madeSome && SDL_GetPerformanceCounter() - start > Ticks(budgetMs)) {
            done = false;
            break;
        }
        const size_t before = textures_.Size();
        const Placement place = Place(cmd);
        if (cmd.kind == DrawCommand::Kind::Shape && !Plain(cmd, place) && cmd.fillAmount > 0.0f) {
            int margin = 0;
            float alpha = 1.0f;
            // margin and alpha are thrown away; the call is made to fill the cache.
            ShapeTexture(cmd, place, margin, alpha);
        } else if (cmd.kind == DrawCommand::Kind::Icon) {
            const int side = IconSide(cmd, place);
            if (icons_.Has(cmd.icon, side) || MayMake(side, side)) {
                icons_.Texture(cmd.icon, side);
            }
        } else if (cmd.kind == DrawCommand::Kind::Text && text_ != nullptr && !text_->Ready(cmd, view_)) {
            // Placing the glyphs lays the label out and puts its glyphs in the atlas.
            text_->InkBounds(cmd, view_);
            madeSome = true;
        }
        // Shapes and icons show up as a change in the cache's size; labels have set madeSome
        // themselves.
        madeSome = madeSome || textures_.Size() != before;
    }
    done = done && !deferred_;
    deferred_ = deferred;
    largeLeft_ = -1;
    return done;
}

// The exact test for 0 works because Place snaps tiny angles to it. A turned rectangle needs a
// texture, since SDL_RenderFillRect only fills upright ones.
bool DrawListRenderer::Plain(const DrawCommand& cmd, const Placement& place) const {
    return cmd.shape == ImageShape::Rectangle && !cmd.gradient && place.angle == 0.0f &&
           !(cmd.outlineWidth > 0.0f && Visible(cmd.outlineColor)) &&
           !(cmd.shadowBlur > 0.0f && Visible(cmd.shadowColor));
}

// Uses the size before animation scaling, so a zooming icon keeps its texture. A 40 by 24 icon
// gets a side of 24 with preserveAspect; without it the side is 40 and the copy is squeezed to the
// rect's height.
int DrawListRenderer::IconSide(const DrawCommand& cmd, const Placement& place) {
    const float ownSide = std::min(place.pixelWidth, place.pixelHeight);
    return std::max(1, static_cast<int>(std::lround(cmd.preserveAspect ? ownSide : place.pixelWidth)));
}

// Not a mere question: a yes may use up one large texture and start the deadline, so ask only when
// the texture is about to be made and is not already held.
bool DrawListRenderer::MayMake(int width, int height, bool timed) {
    if (largeLeft_ < 0) {
        return true;
    }
    if (timed && OutOfTime()) {
        return false;
    }
    // Widened first so that the product cannot overflow an int. 256 by 256 is large, 255 by 257
    // (65535) is not, and small textures pass even when no large one is left.
    if (static_cast<long long>(width) * height >= LARGE_PIXELS) {
        if (largeLeft_ == 0) {
            deferred_ = true;
            return false;
        }
        --largeLeft_;
    }
    // An untimed request, as DrawWhole makes for its copies, does not count as something made and
    // so does not start the deadline.
    madeSome_ = madeSome_ || timed;
    return true;
}

// Requiring madeSome_ lets a frame that is late from drawing alone still make one thing, so a row
// of deferred frames keeps getting ahead.
bool DrawListRenderer::OutOfTime() {
    if (madeSome_ && deadline_ != 0 && SDL_GetPerformanceCounter() > deadline_) {
        deferred_ = true;
        return true;
    }
    return false;
}

// In doubt the answer is no: a wrong yes would leave out layers that show, while a wrong no only
// costs drawing time.
bool DrawListRenderer::Hides(const DrawCommand& cmd, const SDL_Rect& area) const {
    if (cmd.kind != DrawCommand::Kind::Shape || cmd.shape != ImageShape::Rectangle ||
        cmd.fillAmount < 0.999f || cmd.color.a < 0.999f || (cmd.gradient && cmd.bottomColor.a < 0.999f) ||
        (cmd.outlineWidth > 0.0f && Visible(cmd.outlineColor)) ||
        (cmd.shadowBlur > 0.0f && Visible(cmd.shadowColor))) {
        return false;
    }
    const Placement place = Place(cmd);
    if (place.angle != 0.0f) {
        return false;
    }
    // Inside both roundings the drawing may use.
    const SDL_Rect filled = ToPixels(Rect{place.rect.x, place.rect.y, place.rect.w, place.rect.h});
    // ToPixels rounds the edges, DrawWhole the position and the size. x 10.4 with w 5.3 ends at 16
    // the first way and at 10 + 5 = 15 the second, so 15 is what counts as covered.
    const int x0 = std::max(filled.x, static_cast<int>(std::lround(place.rect.x)));
    const int y0 = std::max(filled.y, static_cast<int>(std::lround(place.rect.y)));
    const int x1 = std::min(filled.x + filled.w, x0 + static_cast<int>(std::lround(place.rect.w)));
    const int y1 = std::min(filled.y + filled.h, y0 + static_cast<int>(std::lround(place.rect.h)));
    return x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h;
}

// The rect is rebuilt about the transformed centre, because rotation goes about that point and is
// applied only when the texture is copied.
DrawListRenderer::Placement DrawListRenderer::Place(const DrawCommand& cmd) const {
    Placement p;
    const float sx = cmd.transform.ScaleX();
    const float sy = cmd.transform.ScaleY();
    const Vec2 centre = view_.CanvasToPixel(cmd.transform.Apply(cmd.rect.Center()));
    const float w = cmd.rect.width * sx * view_.scale;
    const float h = cmd.rect.height * sy * view_.scale;
    p.rect = SDL_FRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const float degrees = cmd.transform.RotationDegrees();
    // The sign flips because canvas y points up, while SDL turns clockwise on an output whose y
    // points down. Turns too small to see become 0 and take the upright paths.
    p.angle = std::fabs(degrees) < 0.01f ? 0.0f : -degrees;
    // Leaves out the transform's scale, and textures are made at this size. A width of 100 at view
    // scale 2 under a 1.1 zoom gives rect.w 220 but pixelWidth 200.
    p.pixelWidth = cmd.rect.width * view_.scale;
    p.pixelHeight = cmd.rect.height * view_.scale;
    return p;
}

void DrawListRenderer::ApplyClip(const SDL_Rect& rect) {
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Each entry is already cut by the ones below it, so setting the top one as SDL's single clip rect
// is enough.
void DrawListRenderer::PushClip(const Rect& canvasClip) {
    const SDL_Rect r = Intersect(ToPixels(view_.CanvasToPixelRect(canvasClip)), clips_.back());
    clips_.push_back(r);
    ApplyClip(r);
}

// An unmatched pop leaves the bottom entry, without which clips_.back() would be undefined.
void DrawListRenderer::PopClip() {
    if (clips_.size() > 1) {
        clips_.pop_back();
    }
    ApplyClip(clips_.back());
}

const TextureCache::Entry* DrawListRenderer::ShapeTexture(const DrawCommand& cmd, const Placement& place,
                                                          int& margin, float& alpha) {
    const bool outline = cmd.outlineWidth > 0.0f && Visible(cmd.outlineColor);
    const bool shadow = cmd.shadowBlur > 0.0f && Visible(cmd.shadowColor);
    // A plain gradient rectangle is the same in every column: one column, stretched across.
    const bool column = cmd.shape == ImageShape::Rectangle && cmd.gradient && !outline && !shadow;
    const int w = column ? 1 : std::max(1, static_cast<int>(std::lround(place.pixelWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(place.pixelHeight)));
    // The strongest alpha is divided out of the colours and handed back for drawing. Fill 0.5 with
    // shadow 0.25 bakes as 255 and 128; faded to 0.25 and 0.125 it bakes the same bytes and finds
    // the same texture.
    alpha = std::max(cmd.color.a, cmd.gradient ? cmd.bottomColor.a : 0.0f);
    alpha = std::max({alpha, outline ? cmd.outlineColor.a : 0.0f, shadow ? cmd.shadowColor.a : 0.0f});
    // This also keeps bytes below from dividing by 0.
    if (alpha <= 0.002f) {
        return nullptr;
    }
    const int radius =
        static_cast<int>(std::lround(PixelRadius(cmd, view_.scale, place.pixelWidth, place.pixelHeight)));
    const int ring = outline ? std::max(1, static_cast<int>(std::lround(cmd.outlineWidth * view_.scale))) : 0;
    const int blur = shadow ? std::max(1, static_cast<int>(std::lround(cmd.shadowBlur * view_.scale))) : 0;
    const int dx = shadow ? static_cast<int>(std::lround(cmd.shadowOffset.x * view_.scale)) : 0;
    const int dy = shadow ? static_cast<int>(std::lround(-cmd.shadowOffset.y * view_.scale)) : 0;
    // Equal on all four sides though the shadow leans one way, so the shape stays in the texture's
    // centre, about which it is turned. A reach of 20 with offsets 3 and -8 gives 20 + 8 = 28.
    margin = shadow
                 ? ShapeRaster::ShadowReach(static_cast<float>(blur)) + std::max(std::abs(dx), std::abs(dy))
                 : 0;

    // Colours relative to the strongest alpha, in bytes: what the texture is made of.
    auto bytes = [alpha](const Color& c, bool used) -> std::array<int, 4> {
        // An unused colour becomes zeros, so a leftover value in it does not give shapes that look
        // alike different keys.
        if (!used) {
            return {0, 0, 0, 0};
        }
        return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a / alpha)};
    };
    const std::array<int, 4> top = bytes(cmd.color, true);
    const std::array<int, 4> bottom = bytes(cmd.bottomColor, cmd.gradient);
    const std::array<int, 4> line = bytes(cmd.outlineColor, outline);
    const std::array<int, 4> dark = bytes(cmd.shadowColor, shadow);
    // Made from rounded sizes and colour bytes rather than floats, so changes too small to show
    // keep the texture. A 200 by 80 box of radius 12 without outline or shadow starts with
    // b200x80r12o0b0@0,0.
    std::string key =
        fmt::format("{0}{1}x{2}r{3}o{4}b{5}@{6},{7}", cmd.shape == ImageShape::Ellipse ? 'e' : 'b', w, h,
                    radius, ring, blur, dx, dy);
    for (const auto* c : {&top, &bottom, &line, &dark}) {
        key += fmt::format(":{0:02x}{1:02x}{2:02x}{3:02x}", (*c)[0], (*c)[1], (*c)[2], (*c)[3]);
    }
    if (const TextureCache::Entry* entry = textures_.Find(key)) {
        return entry;
    }
    // Asked only after the lookup fails, so a cached texture costs no allowance. The size includes
    // the margin, as that much is really rasterised.
    if (!MayMake(w + 2 * margin, h + 2 * margin)) {
        return nullptr;
    }
    // Colours come back from the key's bytes, so nearly equal colours sharing a key give the same
    // texels whichever command comes first.
    auto rgba = [](const std::array<int, 4>& c) {
        return ShapeStyle::Rgba{static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
                                static_cast<float>(c[2]) / 255.0f, static_cast<float>(c[3]) / 255.0f};
    };
    ShapeStyle style = ShapeStyle::Framed(w, h, margin);
    style.ellipse = cmd.shape == ImageShape::Ellipse;
    style.radius = static_cast<float>(radius);
    style.fillTop = rgba(top);
    style.fillBottom = rgba(bottom);
    style.gradient = cmd.gradient;
    style.outlineWidth = static_cast<float>(ring);
    style.outline = rgba(line);
    style.shadowBlur = static_cast<float>(blur);
    style.shadowX = static_cast<float>(dx);
    style.shadowY = static_cast<float>(dy);
    style.shadow = rgba(dark);
    return textures_.Add(key, ShapeRaster::Draw(style));
}

void DrawListRenderer::DrawWhole(const TextureCache::Entry& texture, const SDL_FRect& rect, float angle,
                                 Color color) {
    const DrawnCopies::Tint tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Blending can be left out only if neither the texture nor the tint lets anything through.
    const SDL_BlendMode blend = texture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // A turned texture keeps its exact float rect and uses no prepared copy, as those are made for
    // whole-pixel sizes.
    if (angle != 0.0f) {
        Modulate(texture.texture, tint);
        SDL_SetTextureBlendMode(texture.texture, blend);
        SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &rect, angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Whole pixels: a copy at the texture's own size is then a plain, unscaled blit.
    const SDL_Rect dst{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                       static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
    SDL_Texture* source = texture.texture;
    DrawnCopies::Tint left = tint;
    // A 64 by 64 texture drawn untinted at 64 by 64 needs no copy; the same one drawn at 70 by 70,
    // or faded, does.
    const bool prepare = copies_ && (dst.w != texture.width || dst.h != texture.height || !tint.IsNone());
    // A copy not made yet is drawn stretched and tinted as it is, this frame only.
    if (prepare && (copies_->Has(texture.id, dst.w, dst.h, tint) || MayMake(dst.w, dst.h, false))) {
        if (SDL_Texture* copy = copies_->Get(texture.texture, texture.id, dst.w, dst.h, tint)) {
            source = copy;
            // The copy has the tint in its texels. Applying it again would take an alpha of 128
            // down to about 64. When Get fails, source and left still describe the stretched,
            // tinted draw.
            left = DrawnCopies::Tint{};
        }
    }
    Modulate(source, left);
    SDL_SetTextureBlendMode(source, blend);
    SDL_RenderCopy(renderer_, source, nullptr, &dst);
}

void DrawListRenderer::DrawShape(const DrawCommand& cmd) {
    const Placement place = Place(cmd);
    if (place.rect.w < 0.5f || place.rect.h < 0.5f || cmd.fillAmount <= 0.0f) {
        return;
    }
    // The cut is made with a clip rect, which is upright, so a turned shape is drawn whole.
    const bool partial = cmd.fillAmount < 0.999f && place.angle == 0.0f;
    if (partial) {
        // Filled from the right edge.
        const float width = place.rect.w * cmd.fillAmount;
        // With x 100, width 200 and fillAmount 0.25, the part kept is 50 wide, from 250 to 300.
        // The texture is made for the full shape, so a changing fill needs no new one.
        const Rect keep{place.rect.x + place.rect.w - width, place.rect.y, width, place.rect.h};
        ApplyClip(Intersect(ToPixels(keep), clips_.back()));
    }
    if (Plain(cmd, place)) {
        if (Visible(cmd.color)) {
            const SDL_Rect r = ToPixels(Rect{place.rect.x, place.rect.y, place.rect.w, place.rect.h});
            SDL_SetRenderDrawBlendMode(renderer_,
                                       cmd.color.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b),
                                   Byte(cmd.color.a));
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    } else {
        int margin = 0;
        float alpha = 1.0f;
        if (const TextureCache::Entry* t = ShapeTexture(cmd, place, margin, alpha)) {
            // The margin is in texture pixels and has to grow with the animation scale: 28 on a
            // texture made for 200 but drawn at 220 becomes 30.8.
            const float mx =
                static_cast<float>(margin) * place.rect.w / std::max(1.0f, std::round(place.pixelWidth));
            const float my =
                static_cast<float>(margin) * place.rect.h / std::max(1.0f, std::round(place.pixelHeight));
            const SDL_FRect rect{place.rect.x - mx, place.rect.y - my, place.rect.w + 2.0f * mx,
                                 place.rect.h + 2.0f * my};
            // White, because the colours are baked in; only the alpha that ShapeTexture divided
            // out is left to apply.
            DrawWhole(*t, rect, place.angle, Color{1, 1, 1, alpha});
        }
    }
    // The cut was set without pushing it, so clips_.back() still holds the clip to return to.
    if (partial) {
        ApplyClip(clips_.back());
    }
}

void DrawListRenderer::DrawIcon(const DrawCommand& cmd) {
    Placement place = Place(cmd);
    SDL_FRect rect = place.rect;
    if (cmd.preserveAspect) {
        const float side = std::min(rect.w, rect.h);
        // Centres the square: a 60 by 40 rect gives a side of 40, moved 10 to the right.
        rect = SDL_FRect{rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side, side};
    }
    const int side = IconSide(cmd, place);
    if (!icons_.Has(cmd.icon, side) && !MayMake(side, side)) {
        return;
    }
    if (const TextureCache::Entry* t = icons_.Texture(cmd.icon, side)) {
        // The icon's colour is applied as a tint, so the texture asked for depends only on the
        // icon and its side.
        DrawWhole(*t, rect, place.angle, cmd.color);
    }
}

}  // namespace crostic
