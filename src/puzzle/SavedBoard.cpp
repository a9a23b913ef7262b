#include "puzzle/SavedBoard.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace crostic {

std::string SavedBoard::Key(int level) const {
    return fmt::format(fmt::runtime(pattern), level);
}

void SavedBoard::Save(PreferenceStore& store, const BoardState& state) const {
    store.SetString(Key(state.level), state.ToJson());
}

std::optional<BoardState> SavedBoard::Load(PreferenceStore& store, int level) const {
    const std::string key = Key(level);
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    std::string error;
    std::optional<BoardState> state = BoardState::FromJson(store.GetString(key), error);
    if (!state || state->level != level) {
        Log::Warning("SavedBoard: the board kept under {0} cannot be read ({1}); the level starts fresh", key,
                     state ? "it belongs to another level" : error);
        Clear(store, level);
        return std::nullopt;
    }
    return state;
}

void SavedBoard::Clear(PreferenceStore& store, int level) const {
    const std::string key = Key(level);
    if (store.HasKey(key)) {
        store.DeleteKey(key);
    }
}

}  // namespace crostic
