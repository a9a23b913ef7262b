#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/TextStyle.h"

typedef struct hb_font_t hb_font_t;

namespace crostic {

using FaceId = std::uint16_t;

enum class FontFamily : std::uint8_t { Vazirmatn, NotoSansArabic, None };

// Vertical metrics of a face at a pixel size, in pixels; descent and lineGap are positive.
struct FaceMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
};

// An 8-bit coverage bitmap, rows top first, `width` bytes a row. left/top place it against
// the glyph origin: its top-left pixel is at (origin.x + left, origin.y - top), y down.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

// The game's faces. Opens Vazirmatn UI-FD (Persian-shaped digits) from the given fonts folder,
// or Noto Sans Arabic UI when those files are missing, and behind either the fallback faces for
// characters the main face lacks (Noto Sans Arabic UI behind Vazirmatn, then DejaVu Sans for
// Latin and symbols). Each weight has a chain of faces, main face first.
//
// Shaping goes through one kept hb_font_t per (face, pixel size), created on first use: building
// a HarfBuzz font costs far more than shaping a short label with it. Rasterising goes through one
// FreeType face per file with one FT_Size per pixel size. The library logs nothing; callers ask
// Family() which faces are in use.
class FontLibrary {
  public:
    static constexpr int MAX_PIXEL_SIZE = 1024;

    explicit FontLibrary(const std::string& fontsDir,
                         const std::vector<std::string>& systemFontDirs = DefaultSystemFontDirs());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where Debian keeps Noto Sans Arabic UI and DejaVu Sans.
    static std::vector<std::string> DefaultSystemFontDirs();

    FontFamily Family() const { return family; }
    static const char* FamilyName(FontFamily family);
    bool HasFaces() const { return !faces.empty(); }

    // Main face for the weight, then its fallbacks; empty when no face could be opened.
    const std::vector<FaceId>& FaceChain(FontWeight weight) const;
    // The chain for text whose digits stay Latin: Vazirmatn UI (the same letters, Latin digits),
    // opened the first time a weight is asked for, in front of the fallbacks. The main chain
    // where that file is missing or Vazirmatn is not in use (Noto's digits are Latin already).
    const std::vector<FaceId>& LatinDigitChain(FontWeight weight);
    std::size_t FaceCount() const { return faces.size(); }
    const std::string& FacePath(FaceId face) const;

    // The kept HarfBuzz font (scale in 26.6 pixels); nullptr for an unknown face or a size
    // outside [1, MAX_PIXEL_SIZE]. Owned by the library.
    hb_font_t* ShapingFont(FaceId face, int pixelSize);
    FaceMetrics Metrics(FaceId face, int pixelSize);
    // The glyph id a character maps to in the face's cmap, 0 when the face lacks it.
    std::uint32_t GlyphIndex(FaceId face, char32_t character) const;
    // Renders with light hinting into 8-bit coverage; false for an unknown face, size or glyph.
    bool RenderGlyph(FaceId face, int pixelSize, std::uint32_t glyph, GlyphBitmap& out);

  private:
    struct Face;
    struct Library;

    std::optional<FaceId> OpenFace(const std::string& path);
    Face* FindFace(FaceId face) const;

    std::unique_ptr<Library> freetype;
    std::vector<std::unique_ptr<Face>> faces;
    std::vector<std::vector<FaceId>> chains;  // by weight
    std::string fontsFolder;
    // By weight; nothing until first asked for, empty when it falls back to the main chain.
    std::vector<std::optional<std::vector<FaceId>>> latinDigitChains;
    FontFamily family = FontFamily::None;
};

}  // namespace crostic
