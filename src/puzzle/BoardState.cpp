#include "puzzle/BoardState.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Utf.h"

namespace crostic {

namespace {

using nlohmann::json;

template <typename T>
bool Read(const json& object, const char* key, T& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) {
        error = std::string("missing \"") + key + "\"";
        return false;
    }
    try {
        out = it->get<T>();
    } catch (const json::exception&) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    return true;
}

bool ReadText(const json& object, const char* key, std::u16string& out, std::string& error) {
    std::string text;
    if (!Read(object, key, text, error)) {
        return false;
    }
    out = ToUtf16(text);
    return true;
}

}  // namespace

std::string BoardState::ToJson() const {
    json clueTexts = json::array();
    for (const std::u16string& clue : clues) {
        clueTexts.push_back(ToUtf8(clue));
    }
    const json object = {
        {"level", level},
        {"quote", ToUtf8(quote)},
        {"clues", clueTexts},
        {"numbering", ToUtf8(numbering)},
        {"solvedNumbers", solvedNumbers},
        {"displayedClues", displayedClues},
        {"lockedClues", lockedClues},
        {"usedTrivia", usedTrivia},
        {"triviaActivations", triviaActivations},
        {"randomHints", randomHints},
        {"errors", errors},
        {"hearts", hearts},
        {"elapsedSeconds", elapsedSeconds},
    };
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<BoardState> BoardState::FromJson(std::string_view text, std::string& error) {
    const json object = json::parse(text, nullptr, false);
    if (!object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    BoardState state;
    std::vector<std::string> clueTexts;
    const bool read =
        Read(object, "level", state.level, error) && ReadText(object, "quote", state.quote, error) &&
        Read(object, "clues", clueTexts, error) && ReadText(object, "numbering", state.numbering, error) &&
        Read(object, "solvedNumbers", state.solvedNumbers, error) &&
        Read(object, "displayedClues", state.displayedClues, error) &&
        Read(object, "lockedClues", state.lockedClues, error) &&
        Read(object, "usedTrivia", state.usedTrivia, error) &&
        Read(object, "triviaActivations", state.triviaActivations, error) &&
        Read(object, "randomHints", state.randomHints, error) &&
        Read(object, "errors", state.errors, error) && Read(object, "hearts", state.hearts, error) &&
        Read(object, "elapsedSeconds", state.elapsedSeconds, error);
    if (!read) {
        return std::nullopt;
    }
    if (state.triviaActivations < 0 || state.randomHints < 0 || state.errors < 0 || state.hearts < 0) {
        error = "a negative count";
        return std::nullopt;
    }
    if (!std::isfinite(state.elapsedSeconds) || state.elapsedSeconds < 0.0) {
        error = "the elapsed time is not a finite non-negative number";
        return std::nullopt;
    }
    for (const std::string& clue : clueTexts) {
        state.clues.push_back(ToUtf16(clue));
    }
    return state;
}

}  // namespace crostic
