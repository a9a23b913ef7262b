#include "progression/QuoteBook.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Utf.h"

namespace crostic {

namespace {

std::u16string TextOf(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? ToUtf16(it->get<std::string>()) : std::u16string();
}

nlohmann::json ToJson(const QuoteBookEntry& entry) {
    nlohmann::json item = nlohmann::json::object();
    item["level"] = entry.level;
    item["text"] = ToUtf8(entry.text);
    item["poetOrSource"] = ToUtf8(entry.poetOrSource);
    item["kind"] = ToUtf8(entry.kind);
    item["topic"] = ToUtf8(entry.topic);
    item["solvedAt"] = entry.solvedAt ? nlohmann::json(entry.solvedAt->ToIso()) : nlohmann::json(nullptr);
    return item;
}

std::optional<QuoteBookEntry> FromJson(const nlohmann::json& item) {
    if (!item.is_object()) {
        return std::nullopt;
    }
    const auto level = item.find("level");
    if (level == item.end() || !level->is_number_integer() || level->get<long long>() < 1 ||
        level->get<long long>() > 1'000'000) {
        return std::nullopt;
    }
    QuoteBookEntry entry;
    entry.level = level->get<int>();
    entry.text = TextOf(item, "text");
    entry.poetOrSource = TextOf(item, "poetOrSource");
    entry.kind = TextOf(item, "kind");
    entry.topic = TextOf(item, "topic");
    if (const auto at = item.find("solvedAt"); at != item.end() && at->is_string()) {
        entry.solvedAt = LocalDateTime::ParseIso(at->get<std::string>());
    }
    return entry;
}

// What the book keeps of a puzzle: the quote as shown at the win, and what the content says of it.
QuoteBookEntry EntryOf(const CrosticData& puzzle) {
    QuoteBookEntry entry;
    entry.level = puzzle.level;
    entry.text = puzzle.fullSentence.empty() ? puzzle.mainWord : puzzle.fullSentence;
    entry.poetOrSource = puzzle.poetOrSource;
    entry.kind = puzzle.poemMeaning;
    entry.topic = puzzle.category;
    return entry;
}

}  // namespace

std::vector<QuoteBookEntry> QuoteBook::ReadKept(const PreferenceStore& prefs) {
    std::vector<QuoteBookEntry> kept;
    const std::string text = prefs.GetString(KEY, "");
    if (text.empty()) {
        return kept;
    }
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_array()) {
        Log::Warning("QuoteBook: the kept book could not be read; showing the done levels only");
        return kept;
    }
    for (const nlohmann::json& item : root) {
        if (std::optional<QuoteBookEntry> entry = FromJson(item)) {
            kept.push_back(std::move(*entry));
        } else {
            Log::Warning("QuoteBook: an unreadable entry of the book was left out");
        }
    }
    return kept;
}

void QuoteBook::RecordSolve(PreferenceStore& prefs, const CrosticData& puzzle, const LocalDateTime& when) {
    if (puzzle.level < 1) {
        Log::Warning("QuoteBook: a solve without a level ({0}) was not kept", puzzle.level);
        return;
    }
    std::vector<QuoteBookEntry> kept = ReadKept(prefs);
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const QuoteBookEntry& e) { return e.level == puzzle.level; }),
               kept.end());
    QuoteBookEntry entry = EntryOf(puzzle);
    entry.solvedAt = when;
    kept.push_back(std::move(entry));
    nlohmann::json root = nlohmann::json::array();
    for (const QuoteBookEntry& e : kept) {
        root.push_back(ToJson(e));
    }
    prefs.SetString(KEY, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<QuoteBookEntry> QuoteBook::Load(const PreferenceStore& prefs,
                                            const std::vector<PuzzleRow>& table) {
    std::vector<QuoteBookEntry> kept = ReadKept(prefs);
    std::vector<QuoteBookEntry> book(kept.rbegin(), kept.rend());
    std::set<int> seen;
    for (auto it = book.begin(); it != book.end();) {
        // A damaged book could hold a level twice; the latest solve stands.
        it = seen.insert(it->level).second ? it + 1 : book.erase(it);
    }
    for (int level = static_cast<int>(table.size()); level >= 1; --level) {
        if (seen.count(level) != 0 || prefs.GetInt(fmt::format("Completed_Puzzle_{0}", level), 0) != 1) {
            continue;
        }
        book.push_back(EntryOf(CrosticData::FromPuzzleRow(table[static_cast<size_t>(level - 1)], level)));
    }
    return book;
}

std::optional<QuoteBookEntry> QuoteBook::Find(const std::vector<QuoteBookEntry>& book, int level) {
    for (const QuoteBookEntry& entry : book) {
        if (entry.level == level) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace crostic
