#include "platform/text/TextLayouter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <fribidi.h>
#include <hb.h>

namespace crostic {

namespace {

constexpr std::uint32_t SPACE = U' ';
constexpr std::uint32_t REPLACEMENT = 0xFFFD;
// Box sides beyond this are taken as unbounded; keeps the 26.6 conversions in range.
constexpr float MAX_BOX_SIDE = 1.0e7f;
constexpr float HEIGHT_TOLERANCE = 1.0e-3f;

struct Run {
    int start = 0;
    int end = 0;
    FriBidiLevel level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// A stretch ending at a break opportunity: [start, contentEnd) is the word, then its spaces.
struct Word {
    int start = 0;
    int contentEnd = 0;
    int end = 0;
};

// One '\n'-free paragraph, analysed once for all the sizes auto size tries.
struct Paragraph {
    std::vector<std::uint32_t> text;    // code points
    std::vector<std::uint32_t> source;  // UTF-16 index of each code point in the label, then the end
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    std::vector<Run> runs;
    std::vector<int> runOf;  // run of each code point
    std::vector<Word> words;

    int Length() const { return static_cast<int>(text.size()); }
};

// A shaped glyph in 26.6 pixels; cluster is a code point index in its paragraph.
struct Glyph {
    FaceId face = 0;
    std::uint32_t id = 0;
    int cluster = 0;
    hb_position_t advance = 0;
    hb_position_t xOffset = 0;
    hb_position_t yOffset = 0;
};

// A paragraph shaped at one size: each run's glyphs in HarfBuzz's order (left to right within
// the run), and the advance before each code point in logical order.
struct ShapedParagraph {
    std::vector<std::vector<Glyph>> runs;
    std::vector<std::int64_t> prefix;

    std::int64_t Width(int from, int to) const {
        return prefix[static_cast<std::size_t>(to)] - prefix[static_cast<std::size_t>(from)];
    }
};

bool IsStrongScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN &&
           script != HB_SCRIPT_INVALID;
}

void Decode(std::u16string_view label, std::size_t begin, std::size_t end, Paragraph& para) {
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t unit = label[i];
        para.source.push_back(static_cast<std::uint32_t>(i));
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < end && label[i + 1] >= 0xDC00 &&
            label[i + 1] <= 0xDFFF) {
            para.text.push_back(0x10000u + ((static_cast<std::uint32_t>(unit) - 0xD800u) << 10) +
                                (static_cast<std::uint32_t>(label[i + 1]) - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            para.text.push_back(REPLACEMENT);
        } else {
            para.text.push_back(unit);
        }
    }
    para.source.push_back(static_cast<std::uint32_t>(end));
}

void ResolveLevels(Paragraph& para, bool rightToLeft) {
    const int n = para.Length();
    para.direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    para.types.resize(para.text.size());
    para.levels.assign(para.text.size(), rightToLeft ? 1 : 0);
    if (n == 0) {
        return;
    }
    fribidi_get_bidi_types(para.text.data(), n, para.types.data());
    std::vector<FriBidiBracketType> brackets(para.text.size());
    fribidi_get_bracket_types(para.text.data(), n, para.types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(para.types.data(), brackets.data(), n, &para.direction,
                                            para.levels.data()) == 0) {
        para.levels.assign(para.text.size(), rightToLeft ? 1 : 0);
    }
}

// Runs of one level and one script; neutral characters join the run they sit in.
void SplitRuns(Paragraph& para) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_script_t paragraphScript = HB_SCRIPT_COMMON;
    for (std::uint32_t c : para.text) {
        const hb_script_t script = hb_unicode_script(unicode, c);
        if (IsStrongScript(script)) {
            paragraphScript = script;
            break;
        }
    }
    para.runOf.assign(para.text.size(), 0);
    for (int i = 0; i < para.Length(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, para.text[static_cast<std::size_t>(i)]);
        FriBidiLevel level = para.levels[static_cast<std::size_t>(i)];
        // Boundary neutrals (ZWNJ, ZWJ) belong to the run around them, whatever level FriBidi gave.
        if (para.types[static_cast<std::size_t>(i)] == FRIBIDI_TYPE_BN && !para.runs.empty()) {
            level = para.runs.back().level;
        }
        const bool startsRun = para.runs.empty() || para.runs.back().level != level ||
                               (IsStrongScript(script) && IsStrongScript(para.runs.back().script) &&
                                para.runs.back().script != script);
        if (startsRun) {
            para.runs.push_back(Run{i, i, level, HB_SCRIPT_COMMON});
        }
        Run& run = para.runs.back();
        run.end = i + 1;
        if (!IsStrongScript(run.script) && IsStrongScript(script)) {
            run.script = script;
        }
        para.runOf[static_cast<std::size_t>(i)] = static_cast<int>(para.runs.size() - 1);
    }
    // Digits and punctuation take the paragraph's script, so Persian language features reach them.
    for (Run& run : para.runs) {
        if (!IsStrongScript(run.script)) {
            run.script = paragraphScript;
        }
    }
}

// Break opportunities are spaces only; leading spaces stay with the first word.
void SplitWords(Paragraph& para) {
    const int n = para.Length();
    int i = 0;
    while (i < n && para.text[static_cast<std::size_t>(i)] == SPACE) {
        ++i;
    }
    int start = 0;
    while (true) {
        while (i < n && para.text[static_cast<std::size_t>(i)] != SPACE) {
            ++i;
        }
        const int contentEnd = i;
        while (i < n && para.text[static_cast<std::size_t>(i)] == SPACE) {
            ++i;
        }
        para.words.push_back(Word{start, contentEnd, i});
        if (i >= n) {
            break;
        }
        start = i;
    }
}

std::vector<Paragraph> Analyse(std::u16string_view label, bool rightToLeft) {
    std::vector<Paragraph> paragraphs;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = label.find(u'\n', begin);
        std::size_t end = newline == std::u16string_view::npos ? label.size() : newline;
        if (end > begin && label[end - 1] == u'\r') {
            --end;
        }
        Paragraph para;
        Decode(label, begin, end, para);
        ResolveLevels(para, rightToLeft);
        SplitRuns(para);
        SplitWords(para);
        paragraphs.push_back(std::move(para));
        if (newline == std::u16string_view::npos) {
            break;
        }
        begin = newline + 1;
    }
    return paragraphs;
}

class Shaper {
  public:
    Shaper(FontLibrary& fonts, hb_buffer_t* buffer, std::uint64_t& count)
        : fonts(fonts), buffer(buffer), count(count), persian(hb_language_from_string("fa", -1)) {}

    ShapedParagraph Shape(const Paragraph& para, const std::vector<FaceId>& chain, int size) {
        ShapedParagraph shaped;
        for (const Run& run : para.runs) {
            shaped.runs.push_back(ShapeRun(para, run, chain, size));
        }
        std::vector<std::int64_t> advance(para.text.size() + 1, 0);
        for (const auto& glyphs : shaped.runs) {
            for (const Glyph& glyph : glyphs) {
                advance[static_cast<std::size_t>(glyph.cluster)] += glyph.advance;
            }
        }
        shaped.prefix.assign(para.text.size() + 1, 0);
        for (std::size_t i = 0; i < para.text.size(); ++i) {
            shaped.prefix[i + 1] = shaped.prefix[i] + advance[i];
        }
        return shaped;
    }

  private:
    // The main face shapes the run; clusters it has no glyph for are shaped again with each
    // fallback face in turn, in context, and spliced back in place.
    std::vector<Glyph> ShapeRun(const Paragraph& para, const Run& run, const std::vector<FaceId>& chain,
                                int size) {
        const bool rtl = (run.level & 1) != 0;
        std::vector<Glyph> glyphs =
            ShapeRange(para, run.start, run.end, rtl, run.script, chain.front(), size);
        for (std::size_t k = 1; k < chain.size(); ++k) {
            std::vector<bool> missing(static_cast<std::size_t>(run.end - run.start), false);
            std::vector<int> clusters;
            bool anyMissing = false;
            for (const Glyph& glyph : glyphs) {
                clusters.push_back(glyph.cluster);
                if (glyph.id == 0) {
                    missing[static_cast<std::size_t>(glyph.cluster - run.start)] = true;
                    anyMissing = true;
                }
            }
            if (!anyMissing) {
                break;
            }
            std::sort(clusters.begin(), clusters.end());
            auto isMissing = [&](const Glyph& glyph) {
                return missing[static_cast<std::size_t>(glyph.cluster - run.start)];
            };
            std::vector<Glyph> merged;
            std::size_t i = 0;
            while (i < glyphs.size()) {
                if (!isMissing(glyphs[i])) {
                    merged.push_back(glyphs[i++]);
                    continue;
                }
                int low = INT_MAX;
                int high = -1;
                for (; i < glyphs.size() && isMissing(glyphs[i]); ++i) {
                    low = std::min(low, glyphs[i].cluster);
                    high = std::max(high, glyphs[i].cluster);
                }
                const auto next = std::upper_bound(clusters.begin(), clusters.end(), high);
                const int end = next == clusters.end() ? run.end : *next;
                const auto replacement = ShapeRange(para, low, end, rtl, run.script, chain[k], size);
                merged.insert(merged.end(), replacement.begin(), replacement.end());
            }
            glyphs = std::move(merged);
        }
        return glyphs;
    }

    std::vector<Glyph> ShapeRange(const Paragraph& para, int start, int end, bool rtl, hb_script_t script,
                                  FaceId face, int size) {
        std::vector<Glyph> glyphs;
        hb_font_t* font = fonts.ShapingFont(face, size);
        if (!font || end <= start) {
            return glyphs;
        }
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, para.text.data(), para.Length(), static_cast<unsigned>(start),
                            end - start);
        hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_language(buffer, persian);
        // ZWNJ and friends stay as zero-width blank glyphs, so every character keeps its cluster.
        unsigned flags = HB_BUFFER_FLAG_DEFAULT;
        flags |= start == 0 ? static_cast<unsigned>(HB_BUFFER_FLAG_BOT) : 0u;
        flags |= end == para.Length() ? static_cast<unsigned>(HB_BUFFER_FLAG_EOT) : 0u;
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_shape(font, buffer, nullptr, 0);
        ++count;
        unsigned length = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
        glyphs.reserve(length);
        for (unsigned i = 0; i < length; ++i) {
            glyphs.push_back(Glyph{face, infos[i].codepoint, static_cast<int>(infos[i].cluster),
                                   positions[i].x_advance, positions[i].x_offset, positions[i].y_offset});
        }
        return glyphs;
    }

    FontLibrary& fonts;
    hb_buffer_t* buffer;
    std::uint64_t& count;
    hb_language_t persian;
};

struct LineRange {
    int start = 0;
    int end = 0;
};

// Greedy: a word joins the line while the line still fits; a word alone is never broken.
std::vector<LineRange> BreakLines(const Paragraph& para, const ShapedParagraph& shaped, bool wrap,
                                  std::int64_t limit) {
    if (!wrap) {
        return {LineRange{0, para.Length()}};
    }
    std::vector<LineRange> lines;
    LineRange line{para.words.front().start, para.words.front().contentEnd};
    for (std::size_t i = 1; i < para.words.size(); ++i) {
        const Word& word = para.words[i];
        if (shaped.Width(line.start, word.contentEnd) <= limit) {
            line.end = word.contentEnd;
        } else {
            lines.push_back(line);
            line = LineRange{word.start, word.contentEnd};
        }
    }
    line.end = para.words.back().end;
    lines.push_back(line);
    return lines;
}

// The line's glyphs left to right: FriBidi reorders the line's characters, each stretch of one
// run and one level becomes a piece, and a piece takes its run's glyphs for those characters.
std::vector<Glyph> VisualLine(const Paragraph& para, const ShapedParagraph& shaped, LineRange line,
                              std::vector<FriBidiLevel>& levels, std::vector<FriBidiStrIndex>& map) {
    std::vector<Glyph> out;
    if (line.end <= line.start) {
        return out;
    }
    const bool reordered = fribidi_reorder_line(0, para.types.data(), line.end - line.start, line.start,
                                                para.direction, levels.data(), nullptr, map.data()) != 0;
    if (!reordered) {
        // FriBidi ran out of memory: show the line in the paragraph's direction as a whole.
        const bool rtl = para.direction == FRIBIDI_PAR_RTL;
        for (int v = line.start; v < line.end; ++v) {
            map[static_cast<std::size_t>(v)] = rtl ? line.start + line.end - 1 - v : v;
        }
    }
    int v = line.start;
    while (v < line.end) {
        const int first = map[static_cast<std::size_t>(v)];
        const int run = para.runOf[static_cast<std::size_t>(first)];
        const FriBidiLevel level = levels[static_cast<std::size_t>(first)];
        int low = first;
        int high = first;
        for (++v; v < line.end; ++v) {
            const int logical = map[static_cast<std::size_t>(v)];
            if (para.runOf[static_cast<std::size_t>(logical)] != run ||
                levels[static_cast<std::size_t>(logical)] != level) {
                break;
            }
            low = std::min(low, logical);
            high = std::max(high, logical);
        }
        for (const Glyph& glyph : shaped.runs[static_cast<std::size_t>(run)]) {
            if (glyph.cluster >= low && glyph.cluster <= high) {
                out.push_back(glyph);
            }
        }
    }
    return out;
}

std::int64_t ToFixed(float pixels) {
    if (!(pixels > 0)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::floor(std::min(pixels, MAX_BOX_SIDE) * 64.0f));
}

float SanitiseSide(float side) {
    return std::isfinite(side) && side > 0 ? std::min(side, MAX_BOX_SIDE) : 0.0f;
}

TextStyle Normalise(TextStyle style) {
    auto clampSize = [](int size) { return std::clamp(size, 1, FontLibrary::MAX_PIXEL_SIZE); };
    style.size = clampSize(style.size);
    style.minSize = clampSize(style.minSize);
    style.maxSize = std::max(clampSize(style.maxSize), style.minSize);
    if (style.autoSize) {
        style.size = 0;
    } else {
        style.minSize = 0;
        style.maxSize = 0;
    }
    if (!std::isfinite(style.lineSpacing) || style.lineSpacing < 0) {
        style.lineSpacing = 1.0f;
    }
    return style;
}

TextLayout LayoutAtSize(FontLibrary& fonts, Shaper& shaper, const std::vector<Paragraph>& paragraphs,
                        const TextStyle& style, int size, float boxWidth, float boxHeight) {
    TextLayout layout;
    layout.fontSize = size;
    const auto& chain =
        style.latinDigits ? fonts.LatinDigitChain(style.weight) : fonts.FaceChain(style.weight);
    if (chain.empty()) {
        layout.fits = false;
        return layout;
    }
    const FaceMetrics metrics = fonts.Metrics(chain.front(), size);
    layout.ascent = metrics.ascent;
    layout.descent = metrics.descent;
    layout.lineAdvance = (metrics.ascent + metrics.descent + metrics.lineGap) * style.lineSpacing;

    const std::int64_t limit = ToFixed(boxWidth);
    std::int64_t widest = 0;
    for (const Paragraph& para : paragraphs) {
        const ShapedParagraph shaped = shaper.Shape(para, chain, size);
        std::vector<FriBidiLevel> levels = para.levels;
        std::vector<FriBidiStrIndex> map(para.text.size());
        for (std::size_t i = 0; i < map.size(); ++i) {
            map[i] = static_cast<FriBidiStrIndex>(i);
        }
        for (const LineRange& range : BreakLines(para, shaped, style.wrap, limit)) {
            TextLine line;
            line.sourceBegin = para.source[static_cast<std::size_t>(range.start)];
            line.sourceEnd = para.source[static_cast<std::size_t>(range.end)];
            std::int64_t pen = 0;
            for (const Glyph& glyph : VisualLine(para, shaped, range, levels, map)) {
                line.glyphs.push_back(PositionedGlyph{glyph.face, glyph.id,
                                                      static_cast<float>(pen + glyph.xOffset) / 64.0f,
                                                      -static_cast<float>(glyph.yOffset) / 64.0f,
                                                      para.source[static_cast<std::size_t>(glyph.cluster)]});
                pen += glyph.advance;
            }
            widest = std::max(widest, pen);
            line.width = static_cast<float>(pen) / 64.0f;
            layout.lines.push_back(std::move(line));
        }
    }

    const std::size_t count = layout.lines.size();
    layout.height =
        count == 0 ? 0.0f
                   : metrics.ascent + metrics.descent + static_cast<float>(count - 1) * layout.lineAdvance;
    switch (style.verticalAlign) {
        case VerticalAlign::Top:
            layout.top = 0;
            break;
        case VerticalAlign::Middle:
            layout.top = (boxHeight - layout.height) / 2;
            break;
        case VerticalAlign::Bottom:
            layout.top = boxHeight - layout.height;
            break;
    }
    layout.left = boxWidth;
    for (std::size_t i = 0; i < count; ++i) {
        TextLine& line = layout.lines[i];
        switch (style.align) {
            case HorizontalAlign::Left:
                line.x = 0;
                break;
            case HorizontalAlign::Center:
                line.x = (boxWidth - line.width) / 2;
                break;
            case HorizontalAlign::Right:
                line.x = boxWidth - line.width;
                break;
        }
        line.baseline = layout.top + metrics.ascent + static_cast<float>(i) * layout.lineAdvance;
        for (PositionedGlyph& glyph : line.glyphs) {
            glyph.x += line.x;
            glyph.y += line.baseline;
        }
        layout.left = std::min(layout.left, line.x);
    }
    if (count == 0) {
        layout.left = 0;
    }
    layout.width = static_cast<float>(widest) / 64.0f;
    layout.fits = widest <= limit && layout.height <= boxHeight + HEIGHT_TOLERANCE;
    return layout;
}

}  // namespace

TextLayouter::TextLayouter(FontLibrary& fonts, std::size_t cacheCapacity)
    : fonts(fonts), capacity(cacheCapacity), buffer(hb_buffer_create()) {}

TextLayouter::~TextLayouter() {
    hb_buffer_destroy(buffer);
}

std::size_t TextLayouter::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::u16string>()(key.text);
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    const TextStyle& s = key.style;
    mix(static_cast<std::size_t>(s.weight));
    mix(static_cast<std::size_t>(s.size));
    mix(static_cast<std::size_t>(s.rightToLeft));
    mix(static_cast<std::size_t>(s.align));
    mix(static_cast<std::size_t>(s.verticalAlign));
    mix(static_cast<std::size_t>(s.wrap));
    mix(std::hash<float>()(s.lineSpacing));
    mix(static_cast<std::size_t>(s.autoSize));
    mix(static_cast<std::size_t>(s.minSize));
    mix(static_cast<std::size_t>(s.maxSize));
    mix(static_cast<std::size_t>(s.latinDigits));
    mix(std::hash<float>()(key.boxWidth));
    mix(std::hash<float>()(key.boxHeight));
    return hash;
}

std::shared_ptr<const TextLayout> TextLayouter::Layout(std::u16string_view text, const TextStyle& style,
                                                       float boxWidth, float boxHeight) {
    Key key{std::u16string(text), Normalise(style), SanitiseSide(boxWidth), SanitiseSide(boxHeight)};
    const auto found = cache.find(key);
    if (found != cache.end()) {
        recent.splice(recent.begin(), recent, found->second);
        return found->second->second;
    }
    auto layout = Compute(text, key.style, key.boxWidth, key.boxHeight);
    if (capacity == 0) {
        return layout;
    }
    recent.emplace_front(std::move(key), layout);
    cache.emplace(recent.front().first, recent.begin());
    while (cache.size() > capacity) {
        cache.erase(recent.back().first);
        recent.pop_back();
    }
    return layout;
}

bool TextLayouter::Has(std::u16string_view text, const TextStyle& style, float boxWidth,
                       float boxHeight) const {
    return cache.count(Key{std::u16string(text), Normalise(style), SanitiseSide(boxWidth),
                           SanitiseSide(boxHeight)}) != 0;
}

void TextLayouter::ClearCache() {
    cache.clear();
    recent.clear();
}

std::shared_ptr<const TextLayout> TextLayouter::Compute(std::u16string_view text, const TextStyle& style,
                                                        float boxWidth, float boxHeight) {
    Shaper shaper(fonts, buffer, shapeCount);
    const std::vector<Paragraph> paragraphs = Analyse(text, style.rightToLeft);
    if (!style.autoSize) {
        return std::make_shared<const TextLayout>(
            LayoutAtSize(fonts, shaper, paragraphs, style, style.size, boxWidth, boxHeight));
    }
    for (int size = style.maxSize; size > style.minSize; --size) {
        TextLayout layout = LayoutAtSize(fonts, shaper, paragraphs, style, size, boxWidth, boxHeight);
        if (layout.fits) {
            return std::make_shared<const TextLayout>(std::move(layout));
        }
    }
    return std::make_shared<const TextLayout>(
        LayoutAtSize(fonts, shaper, paragraphs, style, style.minSize, boxWidth, boxHeight));
}

}  // namespace crostic
