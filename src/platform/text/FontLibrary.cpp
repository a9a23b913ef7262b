#include "platform/text/FontLibrary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <unordered_map>

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb.h>

namespace crostic {

namespace {

constexpr std::size_t WEIGHT_COUNT = 6;
constexpr std::array<const char*, WEIGHT_COUNT> WEIGHT_NAMES = {"Regular", "Medium",    "SemiBold",
                                                                "Bold",    "ExtraBold", "Black"};

// The file name a family gives a weight.
using FileNamer = std::string (*)(std::size_t weight);

std::string VazirmatnFile(std::size_t weight) {
    return std::string("Vazirmatn-UI-FD-") + WEIGHT_NAMES[weight] + ".ttf";
}

std::string VazirmatnLatinDigitsFile(std::size_t weight) {
    return std::string("Vazirmatn-UI-") + WEIGHT_NAMES[weight] + ".ttf";
}

std::string NotoFile(std::size_t weight) {
    return std::string("NotoSansArabicUI-") + WEIGHT_NAMES[weight] + ".ttf";
}

std::string DejaVuFile(std::size_t weight) {
    if (weight == static_cast<std::size_t>(FontWeight::Regular)) {
        return "DejaVuSans.ttf";
    }
    return std::string("DejaVuSans-") + WEIGHT_NAMES[weight] + ".ttf";
}

// Maps a font file read-only: its pages come from the disk only where FreeType and HarfBuzz
// look, so opening the fallback faces, which hardly any text needs, costs next to nothing (read
// whole, the ten files took a good part of the start). Null when it cannot be opened or is empty.
const std::uint8_t* MapFile(const std::string& path, std::size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    size = static_cast<std::size_t>(info.st_size);
    return static_cast<const std::uint8_t*>(mapped);
}

std::string Join(const std::string& dir, const std::string& file) {
    if (dir.empty()) {
        return file;
    }
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

bool ValidSize(int pixelSize) {
    return pixelSize >= 1 && pixelSize <= FontLibrary::MAX_PIXEL_SIZE;
}

}  // namespace

struct FontLibrary::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
        }
    }
    ~Library() {
        if (handle) {
            FT_Done_FreeType(handle);
        }
    }
};

struct FontLibrary::Face {
    struct Sized {
        FT_Size ftSize = nullptr;
        hb_font_t* hbFont = nullptr;
    };

    std::string path;
    // The mapped file, which both FreeType and HarfBuzz read.
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    FT_Face ftFace = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    std::unordered_map<int, Sized> sizes;

    ~Face() {
        for (auto& entry : sizes) {
            hb_font_destroy(entry.second.hbFont);
        }
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
        if (ftFace) {
            FT_Done_Face(ftFace);  // also frees its FT_Size objects
        }
        if (bytes != nullptr) {
            munmap(const_cast<std::uint8_t*>(bytes), size);
        }
    }

    Sized* AtSize(int pixelSize) {
        if (!ValidSize(pixelSize)) {
            return nullptr;
        }
        auto found = sizes.find(pixelSize);
        if (found != sizes.end()) {
            return &found->second;
        }
        Sized sized;
        if (FT_New_Size(ftFace, &sized.ftSize) != 0) {
            return nullptr;
        }
        if (FT_Activate_Size(sized.ftSize) != 0 ||
            FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            FT_Done_Size(sized.ftSize);
            return nullptr;
        }
        sized.hbFont = hb_font_create(hbFace);
        hb_font_set_scale(sized.hbFont, pixelSize * 64, pixelSize * 64);
        hb_font_set_ppem(sized.hbFont, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
        hb_font_make_immutable(sized.hbFont);
        return &sizes.emplace(pixelSize, sized).first->second;
    }
};

FontLibrary::FontLibrary(const std::string& fontsDir, const std::vector<std::string>& systemFontDirs)
    : freetype(std::make_unique<Library>()),
      chains(WEIGHT_COUNT),
      fontsFolder(fontsDir),
      latinDigitChains(WEIGHT_COUNT) {
    if (!freetype->handle) {
        return;
    }
    std::vector<std::string> everywhere{fontsDir};
    everywhere.insert(everywhere.end(), systemFontDirs.begin(), systemFontDirs.end());

    // Per family, the face of each weight, filled from the nearest weight the family has.
    auto openFamily = [&](FileNamer name, const std::vector<std::string>& dirs) {
        std::array<std::optional<FaceId>, WEIGHT_COUNT> byWeight;
        for (std::size_t w = 0; w < WEIGHT_COUNT; ++w) {
            for (const auto& dir : dirs) {
                byWeight[w] = OpenFace(Join(dir, name(w)));
                if (byWeight[w]) {
                    break;
                }
            }
        }
        std::array<std::optional<FaceId>, WEIGHT_COUNT> nearest;
        for (std::size_t w = 0; w < WEIGHT_COUNT; ++w) {
            for (std::size_t distance = 0; distance < WEIGHT_COUNT && !nearest[w]; ++distance) {
                if (w + distance < WEIGHT_COUNT && byWeight[w + distance]) {
                    nearest[w] = byWeight[w + distance];
                } else if (distance <= w && byWeight[w - distance]) {
                    nearest[w] = byWeight[w - distance];
                }
            }
        }
        return nearest;
    };

    auto vazirmatn = openFamily(VazirmatnFile, {fontsDir});
    auto noto = openFamily(NotoFile, everywhere);
    auto dejavu = openFamily(DejaVuFile, everywhere);
    if (vazirmatn[0]) {
        family = FontFamily::Vazirmatn;
    } else if (noto[0]) {
        family = FontFamily::NotoSansArabic;
    }
    for (std::size_t w = 0; w < WEIGHT_COUNT; ++w) {
        for (const auto& face : {vazirmatn[w], noto[w], dejavu[w]}) {
            if (face) {
                chains[w].push_back(*face);
            }
        }
    }
}

FontLibrary::~FontLibrary() {
    faces.clear();  // faces before the FreeType library that owns them
}

std::vector<std::string> FontLibrary::DefaultSystemFontDirs() {
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu"};
}

const char* FontLibrary::FamilyName(FontFamily family) {
    switch (family) {
        case FontFamily::Vazirmatn:
            return "Vazirmatn UI FD";
        case FontFamily::NotoSansArabic:
            return "Noto Sans Arabic UI";
        case FontFamily::None:
            break;
    }
    return "none";
}

std::optional<FaceId> FontLibrary::OpenFace(const std::string& path) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->path == path) {
            return static_cast<FaceId>(i);
        }
    }
    if (faces.size() >= 0xFFFF) {
        return std::nullopt;
    }
    std::size_t size = 0;
    const std::uint8_t* bytes = MapFile(path, size);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    auto face = std::make_unique<Face>();
    face->path = path;
    face->bytes = bytes;
    face->size = size;
    if (FT_New_Memory_Face(freetype->handle, face->bytes, static_cast<FT_Long>(face->size), 0,
                           &face->ftFace) != 0) {
        face->ftFace = nullptr;
        return std::nullopt;
    }
    face->blob = hb_blob_create(reinterpret_cast<const char*>(face->bytes), static_cast<unsigned>(face->size),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face->hbFace = hb_face_create(face->blob, 0);
    hb_face_make_immutable(face->hbFace);
    faces.push_back(std::move(face));
    return static_cast<FaceId>(faces.size() - 1);
}

FontLibrary::Face* FontLibrary::FindFace(FaceId face) const {
    return face < faces.size() ? faces[face].get() : nullptr;
}

const std::vector<FaceId>& FontLibrary::FaceChain(FontWeight weight) const {
    auto index = static_cast<std::size_t>(weight);
    return chains[index < WEIGHT_COUNT ? index : 0];
}

const std::vector<FaceId>& FontLibrary::LatinDigitChain(FontWeight weight) {
    const auto index = static_cast<std::size_t>(weight) < WEIGHT_COUNT ? static_cast<std::size_t>(weight) : 0;
    std::optional<std::vector<FaceId>>& chain = latinDigitChains[index];
    if (!chain) {
        chain.emplace();
        const std::optional<FaceId> face = family == FontFamily::Vazirmatn && freetype->handle
                                               ? OpenFace(Join(fontsFolder, VazirmatnLatinDigitsFile(index)))
                                               : std::nullopt;
        if (face && !chains[index].empty()) {
            chain->push_back(*face);
            chain->insert(chain->end(), chains[index].begin() + 1, chains[index].end());
        }
    }
    return chain->empty() ? chains[index] : *chain;
}

const std::string& FontLibrary::FacePath(FaceId face) const {
    static const std::string NONE;
    const Face* found = FindFace(face);
    return found ? found->path : NONE;
}

hb_font_t* FontLibrary::ShapingFont(FaceId face, int pixelSize) {
    Face* found = FindFace(face);
    Face::Sized* sized = found ? found->AtSize(pixelSize) : nullptr;
    return sized ? sized->hbFont : nullptr;
}

FaceMetrics FontLibrary::Metrics(FaceId face, int pixelSize) {
    FaceMetrics metrics;
    hb_font_t* font = ShapingFont(face, pixelSize);
    hb_font_extents_t extents{};
    if (font && hb_font_get_h_extents(font, &extents)) {
        metrics.ascent = static_cast<float>(extents.ascender) / 64.0f;
        metrics.descent = static_cast<float>(-extents.descender) / 64.0f;
        metrics.lineGap = static_cast<float>(extents.line_gap) / 64.0f;
    }
    return metrics;
}

std::uint32_t FontLibrary::GlyphIndex(FaceId face, char32_t character) const {
    const Face* found = FindFace(face);
    return found ? FT_Get_Char_Index(found->ftFace, static_cast<FT_ULong>(character)) : 0;
}

bool FontLibrary::RenderGlyph(FaceId face, int pixelSize, std::uint32_t glyph, GlyphBitmap& out) {
    Face* found = FindFace(face);
    Face::Sized* sized = found ? found->AtSize(pixelSize) : nullptr;
    if (!sized || glyph >= static_cast<std::uint32_t>(found->ftFace->num_glyphs)) {
        return false;
    }
    if (FT_Activate_Size(sized->ftSize) != 0 ||
        FT_Load_Glyph(found->ftFace, glyph, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(found->ftFace->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = found->ftFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0 && bitmap.width != 0) {
        return false;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch stores the bottom row first.
        const int sourceRow = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        const std::uint8_t* from = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * pitch;
        std::copy(from, from + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return true;
}

}  // namespace crostic
