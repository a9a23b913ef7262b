#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/text/FontLibrary.h"

namespace crostic {

struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a glyph's bitmap sits in the atlas and how it hangs from the glyph origin: draw `rect`
// with its top-left at (round(origin.x) + left, round(origin.y) - top), y down. Blank glyphs
// (spaces) have an empty rect.
struct AtlasGlyph {
    AtlasRect rect;
    int left = 0;
    int top = 0;
};

// Glyph bitmaps for the renderer, kept in one CPU-side image of 8-bit coverage (row-major, top
// row first, one byte a pixel: use it as the alpha of white). Glyphs are rasterised on first
// request and packed on shelves with a pixel of padding.
//
// The renderer uploads what changed: DirtyRect() grows with every glyph added until
// ClearDirty(). When the image is full it is wiped and Version() goes up; every rect handed out
// before is then stale, so a renderer that sees the version change re-requests the glyphs it
// draws and uploads the whole image.
class GlyphAtlas {
  public:
    static constexpr int DEFAULT_SIDE = 2048;

    explicit GlyphAtlas(FontLibrary& fonts, int width = DEFAULT_SIDE, int height = DEFAULT_SIDE);

    // Empty for an unknown face or glyph, or a bitmap larger than the atlas.
    std::optional<AtlasGlyph> Glyph(FaceId face, int pixelSize, std::uint32_t glyph);

    // Whether Glyph would answer without rasterising.
    bool Has(FaceId face, int pixelSize, std::uint32_t glyph) const;

    int Width() const { return width; }
    int Height() const { return height; }
    // The rows from the top that glyphs were placed in; those below are empty.
    int UsedHeight() const { return nextShelfY; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::uint64_t Version() const { return version; }
    std::size_t GlyphCount() const { return glyphs.size(); }

    std::optional<AtlasRect> DirtyRect() const { return dirty; }
    void ClearDirty() { dirty.reset(); }

    // Copies a rect of the atlas as RGBA8 white with coverage as alpha (for back ends without a
    // single-channel texture format). `out` holds rect.height rows of `outPitch` bytes.
    void CopyRgba(const AtlasRect& rect, std::uint8_t* out, int outPitch) const;

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };

    std::optional<AtlasRect> Place(int glyphWidth, int glyphHeight);
    void Clear();
    void MarkDirty(const AtlasRect& rect);

    FontLibrary& fonts;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    std::uint64_t version = 0;
    std::optional<AtlasRect> dirty;
    GlyphBitmap scratch;
};

}  // namespace crostic
