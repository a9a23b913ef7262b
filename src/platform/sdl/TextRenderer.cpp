#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace crostic {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, TextLayouter& layouter, GlyphAtlas& atlas)
    : renderer_(renderer), layouter_(layouter), atlas_(atlas) {
    SDL_RendererInfo info;
    clearedTextures_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextRenderer::~TextRenderer() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

TextStyle TextRenderer::StyleOf(const DrawCommand& cmd, float scale) {
    TextStyle style;
    style.weight = cmd.weight;
    style.size = std::max(1, static_cast<int>(std::lround(cmd.fontSize * scale)));
    style.rightToLeft = cmd.rightToLeft;
    style.align = cmd.align;
    style.verticalAlign = cmd.verticalAlign;
    style.wrap = cmd.wrap;
    style.lineSpacing = cmd.lineSpacing;
    style.latinDigits = cmd.latinDigits;
    style.autoSize = cmd.autoSize;
    style.minSize = std::max(1, static_cast<int>(std::lround(cmd.minSize * scale)));
    style.maxSize = style.size;
    return style;
}

bool TextRenderer::EnsureTexture() {
    const int used = std::max(atlas_.UsedHeight(), 1);
    if (texture_ != nullptr && used <= textureHeight_) {
        return true;
    }
    int rows = std::min(atlas_.Height(), MIN_TEXTURE_ROWS);
    while (rows < used && rows < atlas_.Height()) {
        rows = std::min(atlas_.Height(), rows * 2);
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    textureHeight_ = 0;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                 atlas_.Width(), rows);
    if (texture_ == nullptr) {
        Log::Error("TextRenderer: the glyph texture couldn't be made: {0}", SDL_GetError());
        return false;
    }
    textureHeight_ = rows;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    uploadWhole_ = true;
    return true;
}

void TextRenderer::Upload() {
    AtlasRect rect;
    if (uploadWhole_ || uploadedVersion_ != atlas_.Version()) {
        // Linear filtering of scaled glyphs reads the padding around them, so no row may be left
        // undefined; the software renderer's textures start cleared, so there the rows in use do.
        const int rows =
            clearedTextures_ && uploadWhole_ ? std::min(atlas_.UsedHeight(), textureHeight_) : textureHeight_;
        rect = AtlasRect{0, 0, atlas_.Width(), rows};
        uploadedVersion_ = atlas_.Version();
        uploadWhole_ = false;
    } else if (auto dirty = atlas_.DirtyRect()) {
        rect = *dirty;
    } else {
        return;
    }
    atlas_.ClearDirty();
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    staging_.resize(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 4u);
    atlas_.CopyRgba(rect, staging_.data(), rect.width * 4);
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_UpdateTexture(texture_, &area, staging_.data(), rect.width * 4);
}

TextRenderer::Request TextRenderer::RequestOf(const DrawCommand& cmd, float scale) {
    return Request{StyleOf(cmd, scale), cmd.rect.width * scale, cmd.rect.height * scale};
}

bool TextRenderer::Ready(const DrawCommand& cmd, const CanvasView& view) {
    const Request r = RequestOf(cmd, view.scale);
    if (!layouter_.Has(cmd.text, r.style, r.boxWidth, r.boxHeight)) {
        return false;
    }
    const auto layout = layouter_.Layout(cmd.text, r.style, r.boxWidth, r.boxHeight);
    if (!layout) {
        return true;
    }
    for (const TextLine& line : layout->lines) {
        for (const PositionedGlyph& g : line.glyphs) {
            if (!atlas_.Has(g.face, layout->fontSize, g.glyph)) {
                return false;
            }
        }
    }
    return true;
}

TextRenderer::Turn TextRenderer::PlaceGlyphs(const DrawCommand& cmd, const CanvasView& view) {
    placed_.clear();
    const float scale = view.scale;
    const Request r = RequestOf(cmd, scale);
    const auto layout = layouter_.Layout(cmd.text, r.style, r.boxWidth, r.boxHeight);
    if (!layout || layout->lines.empty()) {
        return Turn{};
    }
    const int size = layout->fontSize;
    // Every glyph is fetched before drawing; if the atlas was wiped meanwhile, once more, so that
    // all of them come from the same image.
    struct Offset {
        AtlasGlyph glyph;
        float x;
        float y;
    };
    std::vector<Offset> glyphs;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t version = atlas_.Version();
        glyphs.clear();
        for (const TextLine& line : layout->lines) {
            for (const PositionedGlyph& g : line.glyphs) {
                if (auto glyph = atlas_.Glyph(g.face, size, g.glyph); glyph && glyph->rect.width > 0) {
                    glyphs.push_back(Offset{*glyph, g.x, g.y});
                }
            }
        }
        if (atlas_.Version() == version) {
            break;
        }
    }
    const Affine& t = cmd.transform;
    const float sx = t.ScaleX();
    const float sy = t.ScaleY();
    const float degrees = t.RotationDegrees();
    const bool plain =
        std::fabs(degrees) < 0.01f && std::fabs(sx - 1.0f) < 1e-4f && std::fabs(sy - 1.0f) < 1e-4f;
    // The box's top-left corner in own space; glyph offsets are output pixels from it, y down.
    const Vec2 topLeft{cmd.rect.x, cmd.rect.y + cmd.rect.height};
    const Vec2 origin = view.CanvasToPixel(t.Apply(topLeft));
    const float ox = std::round(origin.x);
    const float oy = std::round(origin.y);
    for (const Offset& g : glyphs) {
        const float w = static_cast<float>(g.glyph.rect.width);
        const float h = static_cast<float>(g.glyph.rect.height);
        if (plain) {
            placed_.push_back(
                Placed{g.glyph, SDL_FRect{ox + std::round(g.x) + static_cast<float>(g.glyph.left),
                                          oy + std::round(g.y) - static_cast<float>(g.glyph.top), w, h}});
            continue;
        }
        // The glyph's centre in own space, then on the output.
        const float gx = std::round(g.x) + static_cast<float>(g.glyph.left) + w * 0.5f;
        const float gy = std::round(g.y) - static_cast<float>(g.glyph.top) + h * 0.5f;
        const Vec2 own{topLeft.x + gx / scale, topLeft.y - gy / scale};
        const Vec2 centre = view.CanvasToPixel(t.Apply(own));
        placed_.push_back(
            Placed{g.glyph, SDL_FRect{centre.x - w * sx * 0.5f, centre.y - h * sy * 0.5f, w * sx, h * sy}});
    }
    return Turn{plain, plain ? 0.0f : -degrees};
}

Rect TextRenderer::InkBounds(const DrawCommand& cmd, const CanvasView& view) {
    const Turn turn = PlaceGlyphs(cmd, view);
    if (placed_.empty()) {
        return Rect{};
    }
    float x0 = placed_.front().dst.x;
    float y0 = placed_.front().dst.y;
    float x1 = x0;
    float y1 = y0;
    for (const Placed& p : placed_) {
        // A turned glyph stays within the circle through its corners.
        const float reach = std::fabs(turn.angle) < 0.01f
                                ? 0.0f
                                : 0.5f * (std::hypot(p.dst.w, p.dst.h) - std::min(p.dst.w, p.dst.h));
        x0 = std::min(x0, p.dst.x - reach);
        y0 = std::min(y0, p.dst.y - reach);
        x1 = std::max(x1, p.dst.x + p.dst.w + reach);
        y1 = std::max(y1, p.dst.y + p.dst.h + reach);
    }
    constexpr float FILTER_PIXELS = 2.0f;
    return Rect{x0 - FILTER_PIXELS, y0 - FILTER_PIXELS, x1 - x0 + 2.0f * FILTER_PIXELS,
                y1 - y0 + 2.0f * FILTER_PIXELS};
}

void TextRenderer::Draw(const DrawCommand& cmd, const CanvasView& view) {
    const Turn turn = PlaceGlyphs(cmd, view);
    if (placed_.empty() || !EnsureTexture()) {
        return;
    }
    Upload();
    SDL_SetTextureColorMod(texture_, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b));
    SDL_SetTextureAlphaMod(texture_, Byte(cmd.color.a));
    for (const Placed& p : placed_) {
        const SDL_Rect src{p.glyph.rect.x, p.glyph.rect.y, p.glyph.rect.width, p.glyph.rect.height};
        if (turn.plain) {
            const SDL_Rect dst{static_cast<int>(p.dst.x), static_cast<int>(p.dst.y), src.w, src.h};
            SDL_RenderCopy(renderer_, texture_, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture_, &src, &p.dst, turn.angle, nullptr, SDL_FLIP_NONE);
        }
    }
}

}  // namespace crostic
