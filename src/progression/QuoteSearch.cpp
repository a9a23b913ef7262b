#include "progression/QuoteSearch.h"

#include <algorithm>
#include <functional>

#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

bool IsMark(char16_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640 || c == LetterRules::ZWNJ;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x00A0 || c == u'/';
}

std::u16string WithoutSpaces(std::u16string_view kind) {
    std::u16string out;
    for (char16_t c : kind) {
        if (!IsSpace(c) && c != LetterRules::ZWNJ) {
            out += c;
        }
    }
    return out;
}

// Values that have the same key count as one, shown as the first of them.
std::vector<std::u16string> ByFrequency(const std::vector<QuoteBookEntry>& book,
                                        const std::function<std::u16string(const QuoteBookEntry&)>& field,
                                        const std::function<std::u16string(std::u16string_view)>& key) {
    struct Count {
        std::u16string key;
        std::u16string shown;
        int count = 0;
    };
    std::vector<Count> counts;
    for (const QuoteBookEntry& entry : book) {
        const std::u16string value = field(entry);
        const std::u16string k = key(value);
        if (k.empty()) {
            continue;
        }
        auto it = std::find_if(counts.begin(), counts.end(), [&](const Count& c) { return c.key == k; });
        if (it == counts.end()) {
            counts.push_back({k, value, 1});
        } else {
            ++it->count;
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const Count& a, const Count& b) { return a.count > b.count; });
    std::vector<std::u16string> out;
    for (Count& c : counts) {
        out.push_back(std::move(c.shown));
    }
    return out;
}

}  // namespace

std::u16string QuoteSearch::Fold(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (IsMark(c)) {
            continue;
        }
        if (IsSpace(c)) {
            if (!out.empty() && out.back() != u' ') {
                out += u' ';
            }
            continue;
        }
        out += LetterRules::NormalizePersianChar(c);
    }
    if (!out.empty() && out.back() == u' ') {
        out.pop_back();
    }
    return out;
}

bool QuoteSearch::Matches(const QuoteBookEntry& entry) const {
    if (!poet.empty() && entry.poetOrSource != poet) {
        return false;
    }
    if (!kind.empty() && WithoutSpaces(entry.kind) != WithoutSpaces(kind)) {
        return false;
    }
    const std::u16string wanted = Fold(query);
    if (wanted.empty()) {
        return true;
    }
    for (const std::u16string* field : {&entry.text, &entry.poetOrSource, &entry.topic}) {
        if (Fold(*field).find(wanted) != std::u16string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<QuoteBookEntry> QuoteSearch::Apply(const std::vector<QuoteBookEntry>& book) const {
    std::vector<QuoteBookEntry> out;
    std::copy_if(book.begin(), book.end(), std::back_inserter(out),
                 [this](const QuoteBookEntry& e) { return Matches(e); });
    return out;
}

std::vector<std::u16string> QuoteSearch::Poets(const std::vector<QuoteBookEntry>& book) {
    return ByFrequency(
        book, [](const QuoteBookEntry& e) { return e.poetOrSource; },
        [](std::u16string_view v) { return std::u16string(v); });
}

std::vector<std::u16string> QuoteSearch::Kinds(const std::vector<QuoteBookEntry>& book) {
    return ByFrequency(
        book, [](const QuoteBookEntry& e) { return e.kind; }, WithoutSpaces);
}

}  // namespace crostic
