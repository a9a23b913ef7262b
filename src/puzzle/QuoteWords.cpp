#include "puzzle/QuoteWords.h"

#include "puzzle/LetterRules.h"
#include "puzzle/QuoteRowPacker.h"

namespace crostic {

namespace {

bool IsWhite(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x00A0;
}

std::u16string Trim(const std::u16string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && IsWhite(s[a])) {
        ++a;
    }
    while (b > a && IsWhite(s[b - 1])) {
        --b;
    }
    return s.substr(a, b - a);
}

std::vector<std::u16string> SplitDropEmpty(const std::u16string& s, char16_t separator) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : s) {
        if (c == separator) {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

}  // namespace

std::vector<WordGroup> QuoteWords::Split(const std::u16string& mainWord) {
    std::vector<WordGroup> groups;
    int running = 0;
    bool afterSlash = false;
    for (const std::u16string& piece : SplitDropEmpty(mainWord, u'/')) {
        bool firstOfPiece = true;
        for (const std::u16string& word : SplitDropEmpty(Trim(piece), u' ')) {
            WordGroup group;
            for (char16_t c : word) {
                if (LetterRules::IsTypedChar(c)) {
                    group.letters += c;
                }
            }
            if (group.letters.empty()) {
                continue;
            }
            group.firstLetterIndex = running;
            group.startsHemistich = afterSlash && firstOfPiece;
            firstOfPiece = false;
            running += group.LetterCount();
            groups.push_back(std::move(group));
        }
        afterSlash = afterSlash || !groups.empty();
    }
    return groups;
}

float QuoteWords::CellRunWidth(int cells, float cellSizeX, float cellSpacing) {
    return cellSizeX * static_cast<float>(cells) +
           cellSpacing * static_cast<float>(cells > 1 ? cells - 1 : 0);
}

std::vector<std::vector<int>> QuoteWords::BreakRows(const std::vector<WordGroup>& groups,
                                                    float availableWidth, float cellSizeX, float cellSpacing,
                                                    float wordOffsetX, std::vector<float>* widths) {
    QuoteRowPacker packer{availableWidth, cellSizeX, cellSpacing, wordOffsetX};
    packer.breakLongWords = false;
    std::vector<std::vector<int>> rows;
    if (widths != nullptr) {
        widths->clear();
    }
    for (const QuoteRow& row : packer.Pack(groups)) {
        std::vector<int>& indices = rows.emplace_back();
        for (const QuotePiece& piece : row.pieces) {
            indices.push_back(piece.group);
        }
        if (widths != nullptr) {
            widths->push_back(row.width);
        }
    }
    return rows;
}

std::u16string QuoteWords::FullWordForGroup(const std::u16string& mainWord,
                                            const std::vector<WordGroup>& groups, int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size()) ||
        groups[groupIndex].letters.empty()) {
        return u"";
    }
    const WordGroup& group = groups[static_cast<size_t>(groupIndex)];
    const int a = group.firstLetterIndex;
    const int b = group.firstLetterIndex + group.LetterCount() - 1;
    int counted = -1;
    size_t start = std::u16string::npos;
    size_t end = std::u16string::npos;
    for (size_t i = 0; i < mainWord.size(); ++i) {
        if (!LetterRules::IsTypedChar(mainWord[i])) {
            continue;
        }
        ++counted;
        if (counted == a) {
            start = i;
        }
        if (counted == b) {
            end = i;
            break;
        }
    }
    if (start == std::u16string::npos || end == std::u16string::npos) {
        return u"";
    }
    auto stops = [](char16_t c) { return c == u'\n' || c == u' ' || c == u'/'; };
    while (start > 0 && !stops(mainWord[start - 1])) {
        --start;
    }
    while (end + 1 < mainWord.size() && !stops(mainWord[end + 1])) {
        ++end;
    }
    return Trim(mainWord.substr(start, end - start + 1));
}

}  // namespace crostic
