#include "puzzle/QuoteRowPacker.h"

#include <algorithm>
#include <cmath>

#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

constexpr char16_t TATWEEL = u'\u0640';
// The shortest piece a word is broken into: a single letter cut off reads as a stray letter.
constexpr int MIN_PIECE = 2;

bool IsArabicLetter(char16_t c) {
    return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) || c == 0x06D5 ||
           (c >= 0x06EE && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FC);
}

// Marks written above or below a letter, which neither join nor part letters.
bool IsMark(char16_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

// Letters that join the letter before them but never the one after (ا د ذ ر ز ژ و and kin).
bool JoinsOnlyBackward(char16_t c) {
    return (c >= 0x0622 && c <= 0x0625) || c == 0x0627 || c == 0x0629 || (c >= 0x062F && c <= 0x0632) ||
           c == 0x0648 || (c >= 0x0671 && c <= 0x0673) || (c >= 0x0675 && c <= 0x0677) ||
           (c >= 0x0688 && c <= 0x0699) || c == 0x06C0 || (c >= 0x06C3 && c <= 0x06CB) || c == 0x06CD ||
           c == 0x06CF || c == 0x06D2 || c == 0x06D3 || c == 0x06D5 || c == 0x06EE || c == 0x06EF;
}

bool JoinsBackward(char16_t c) {
    return c == TATWEEL || (IsArabicLetter(c) && c != 0x0621);
}

bool JoinsForward(char16_t c) {
    return JoinsBackward(c) && !JoinsOnlyBackward(c);
}

std::vector<size_t> TypedPositions(const std::u16string& written) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < written.size(); ++i) {
        if (LetterRules::IsTypedChar(written[i])) {
            positions.push_back(i);
        }
    }
    return positions;
}

}  // namespace

int QuoteRowPacker::RowCapacity() const {
    const float step = cellSizeX + cellSpacing;
    if (!(step > 0.0f) || !(availableWidth + cellSpacing > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::min(1.0e6f, std::floor((availableWidth + cellSpacing) / step)));
}

std::vector<bool> QuoteRowPacker::JoinedAfter(const std::u16string& written) {
    const std::vector<size_t> typed = TypedPositions(written);
    std::vector<bool> joined(typed.size(), false);
    for (size_t k = 0; k + 1 < typed.size(); ++k) {
        bool parted = false;
        for (size_t i = typed[k] + 1; i < typed[k + 1]; ++i) {
            parted = parted || !IsMark(written[i]);
        }
        joined[k] = !parted && JoinsForward(written[typed[k]]) && JoinsBackward(written[typed[k + 1]]);
    }
    return joined;
}

std::u16string QuoteRowPacker::PieceText(const std::u16string& written, const QuotePiece& piece) {
    const std::vector<size_t> typed = TypedPositions(written);
    const size_t first = static_cast<size_t>(std::max(0, piece.firstLetter));
    const size_t end = first + static_cast<size_t>(std::max(0, piece.letterCount));
    if (first >= typed.size() || end > typed.size()) {
        return u"";
    }
    const size_t from = first == 0 ? 0 : typed[first];
    const size_t to = end == typed.size() ? written.size() : typed[end];
    std::u16string text = written.substr(from, to - from);
    // A non-joiner at the break parts the letters already; the break shows that.
    while (!text.empty() && text.back() == LetterRules::ZWNJ) {
        text.pop_back();
    }
    while (!text.empty() && text.front() == LetterRules::ZWNJ) {
        text.erase(text.begin());
    }
    if (piece.joinedBefore) {
        text.insert(text.begin(), TATWEEL);
    }
    if (piece.continues && piece.joinedBreak) {
        text += TATWEEL;
    }
    return text;
}

int QuoteRowPacker::ChooseBreak(const std::vector<bool>& joined, int start, int letters) const {
    const int capacity = RowCapacity();
    if (capacity <= 0) {
        return -1;
    }
    // As few pieces as the rows allow (a word in three pieces reads worse than a joined break),
    // and of those the latest place where the letters part; otherwise the latest place at all.
    const int pieces = (letters - start + capacity - 1) / capacity;
    const int last = std::min(start + capacity, letters - MIN_PIECE);
    for (const int first :
         {std::max(start + MIN_PIECE, letters - (pieces - 1) * capacity), start + MIN_PIECE}) {
        for (int at = last; at >= first; --at) {
            if (!joined[static_cast<size_t>(at - 1)]) {
                return at;
            }
        }
        if (first <= last) {
            return last;
        }
    }
    return -1;
}

std::vector<QuoteRow> QuoteRowPacker::Pack(const std::vector<WordGroup>& groups,
                                           const std::u16string& mainWord) const {
    std::vector<QuoteRow> rows;
    QuoteRow current;
    auto flush = [&] {
        if (!current.pieces.empty()) {
            rows.push_back(std::move(current));
            current = QuoteRow{};
        }
    };
    auto add = [&](const QuotePiece& piece) {
        current.width += (current.pieces.empty() ? 0.0f : wordGap) +
                         QuoteWords::CellRunWidth(piece.letterCount, cellSizeX, cellSpacing);
        current.pieces.push_back(piece);
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        const int letters = groups[g].LetterCount();
        const float w = QuoteWords::CellRunWidth(letters, cellSizeX, cellSpacing);
        QuotePiece whole{static_cast<int>(g), 0, letters};
        if (breakLongWords && w > availableWidth) {
            std::vector<bool> joined =
                mainWord.empty()
                    ? std::vector<bool>{}
                    : JoinedAfter(QuoteWords::FullWordForGroup(mainWord, groups, static_cast<int>(g)));
            if (joined.size() != static_cast<size_t>(letters)) {
                joined = JoinedAfter(groups[g].letters);
            }
            if (joined.size() != static_cast<size_t>(letters)) {
                joined.assign(static_cast<size_t>(letters), false);
            }
            flush();
            QuotePiece piece = whole;
            for (int at = ChooseBreak(joined, 0, letters); at > 0;
                 at = ChooseBreak(joined, piece.firstLetter, letters)) {
                piece.letterCount = at - piece.firstLetter;
                piece.continues = true;
                piece.joinedBreak = joined[static_cast<size_t>(at - 1)];
                add(piece);
                flush();
                piece =
                    QuotePiece{static_cast<int>(g), at, 0, false, false, joined[static_cast<size_t>(at - 1)]};
                if (letters - at <= RowCapacity()) {
                    break;
                }
            }
            piece.letterCount = letters - piece.firstLetter;
            add(piece);
            continue;
        }
        if (!current.pieces.empty() && current.width + wordGap + w > availableWidth) {
            flush();
        }
        add(whole);
    }
    flush();
    return rows;
}

}  // namespace crostic
