#pragma once

#include <optional>
#include <string>

#include "platform/LocalDateTime.h"

namespace crostic {

// One solved quote in the player's quote book, as it read when it was solved: its text, who said
// it, its kind and topic as the content named them, and when it was solved (unknown for levels
// solved before the game kept a book).
struct QuoteBookEntry {
    int level = 0;
    std::u16string text;
    std::u16string poetOrSource;
    std::u16string kind;
    std::u16string topic;
    std::optional<LocalDateTime> solvedAt;

    bool operator==(const QuoteBookEntry&) const = default;
};

}  // namespace crostic
