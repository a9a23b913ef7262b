#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace crostic {

namespace {

constexpr int PADDING = 1;
constexpr int MAX_SIDE = 8192;

std::uint64_t GlyphKey(FaceId face, int pixelSize, std::uint32_t glyph) {
    return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) |
           glyph;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int width, int height)
    : fonts(fonts),
      width(std::clamp(width, 1, MAX_SIDE)),
      height(std::clamp(height, 1, MAX_SIDE)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height), 0) {}

bool GlyphAtlas::Has(FaceId face, int pixelSize, std::uint32_t glyph) const {
    return glyphs.count(GlyphKey(face, pixelSize, glyph)) != 0;
}

std::optional<AtlasGlyph> GlyphAtlas::Glyph(FaceId face, int pixelSize, std::uint32_t glyph) {
    if (pixelSize < 1 || pixelSize > FontLibrary::MAX_PIXEL_SIZE) {
        return std::nullopt;
    }
    const std::uint64_t key = GlyphKey(face, pixelSize, glyph);
    const auto found = glyphs.find(key);
    if (found != glyphs.end()) {
        return found->second;
    }
    if (!fonts.RenderGlyph(face, pixelSize, glyph, scratch)) {
        return std::nullopt;
    }
    AtlasGlyph entry;
    entry.left = scratch.left;
    entry.top = scratch.top;
    if (scratch.width > 0 && scratch.height > 0) {
        auto rect = Place(scratch.width, scratch.height);
        if (!rect) {
            return std::nullopt;
        }
        entry.rect = *rect;
        for (int row = 0; row < rect->height; ++row) {
            const std::uint8_t* from = scratch.pixels.data() + static_cast<std::size_t>(row) * scratch.width;
            std::uint8_t* to = pixels.data() + static_cast<std::size_t>(rect->y + row) * width + rect->x;
            std::memcpy(to, from, static_cast<std::size_t>(rect->width));
        }
        MarkDirty(*rect);
    }
    glyphs.emplace(key, entry);
    return entry;
}

// Best-fitting shelf that is not much taller than the glyph, else a new shelf, else (when the
// image is full) a wiped image.
std::optional<AtlasRect> GlyphAtlas::Place(int glyphWidth, int glyphHeight) {
    const int paddedWidth = glyphWidth + PADDING;
    const int paddedHeight = glyphHeight + PADDING;
    if (paddedWidth > width || paddedHeight > height) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves) {
            const bool roomy = shelf.height >= paddedHeight && shelf.x + paddedWidth <= width;
            const bool snug = shelf.height <= paddedHeight + paddedHeight / 4 + 2;
            if (roomy && snug && (!best || shelf.height < best->height)) {
                best = &shelf;
            }
        }
        if (!best && nextShelfY + paddedHeight <= height) {
            shelves.push_back(Shelf{nextShelfY, paddedHeight, 0});
            nextShelfY += paddedHeight;
            best = &shelves.back();
        }
        if (best) {
            AtlasRect rect{best->x, best->y, glyphWidth, glyphHeight};
            best->x += paddedWidth;
            return rect;
        }
        Clear();
    }
    return std::nullopt;
}

void GlyphAtlas::Clear() {
    std::fill(pixels.begin(), pixels.end(), 0);
    shelves.clear();
    nextShelfY = 0;
    glyphs.clear();
    ++version;
    dirty = AtlasRect{0, 0, width, height};
}

void GlyphAtlas::MarkDirty(const AtlasRect& rect) {
    if (!dirty) {
        dirty = rect;
        return;
    }
    const int right = std::max(dirty->x + dirty->width, rect.x + rect.width);
    const int bottom = std::max(dirty->y + dirty->height, rect.y + rect.height);
    dirty->x = std::min(dirty->x, rect.x);
    dirty->y = std::min(dirty->y, rect.y);
    dirty->width = right - dirty->x;
    dirty->height = bottom - dirty->y;
}

void GlyphAtlas::CopyRgba(const AtlasRect& rect, std::uint8_t* out, int outPitch) const {
    const int x0 = std::clamp(rect.x, 0, width);
    const int y0 = std::clamp(rect.y, 0, height);
    const int x1 = std::clamp(rect.x + rect.width, x0, width);
    const int y1 = std::clamp(rect.y + rect.height, y0, height);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y - rect.y) * outPitch;
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x - rect.x) * 4;
            pixel[0] = 255;
            pixel[1] = 255;
            pixel[2] = 255;
            pixel[3] = pixels[static_cast<std::size_t>(y) * width + x];
        }
    }
}

}  // namespace crostic
