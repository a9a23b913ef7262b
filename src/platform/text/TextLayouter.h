#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

typedef struct hb_buffer_t hb_buffer_t;

namespace crostic {

// Sets a label's text in its box: paragraphs split at '\n', bidi levels from FriBidi (an RTL
// label gets an RTL paragraph, so digits and Latin keep their order inside it), each bidi run
// shaped by HarfBuzz (Arabic script and Persian language where the run is Arabic), characters
// the main face lacks re-shaped with the weight's fallback faces, greedy word wrap at spaces
// only (a ZWNJ is part of its word) in logical order, then each line reordered for display
// and aligned. Auto size tries whole sizes from the largest down.
//
// Results are kept by everything that decides them (text, style, box), so a label laid out
// again costs a lookup; the cache forgets the least recently used results beyond its capacity.
// A returned layout stays valid after it leaves the cache.
class TextLayouter {
  public:
    static constexpr std::size_t DEFAULT_CACHE_CAPACITY = 4096;

    explicit TextLayouter(FontLibrary& fonts, std::size_t cacheCapacity = DEFAULT_CACHE_CAPACITY);
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    std::shared_ptr<const TextLayout> Layout(std::u16string_view text, const TextStyle& style, float boxWidth,
                                             float boxHeight);

    // Whether Layout would answer from the cache.
    bool Has(std::u16string_view text, const TextStyle& style, float boxWidth, float boxHeight) const;

    // HarfBuzz shape calls made so far; a layout served from the cache adds none.
    std::uint64_t ShapeCount() const { return shapeCount; }
    std::size_t CacheSize() const { return cache.size(); }
    void ClearCache();

  private:
    struct Key {
        std::u16string text;
        TextStyle style;
        float boxWidth = 0;
        float boxHeight = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Entry = std::pair<Key, std::shared_ptr<const TextLayout>>;

    std::shared_ptr<const TextLayout> Compute(std::u16string_view text, const TextStyle& style,
                                              float boxWidth, float boxHeight);

    FontLibrary& fonts;
    std::size_t capacity;
    hb_buffer_t* buffer;
    std::uint64_t shapeCount = 0;
    std::list<Entry> recent;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> cache;
};

}  // namespace crostic
