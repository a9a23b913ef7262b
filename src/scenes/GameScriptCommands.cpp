#include "scenes/GameScriptCommands.h"

#include "platform/ScreenObject.h"
#include "platform/ScriptRunner.h"
#include "platform/TextField.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"

namespace crostic {

namespace {

// The cell the next key press fills: the active cell, else the first empty typeable quote cell,
// else the first empty typeable cell of a shown clue.
TextField* CellForNextKey(const CrosticGameManager& game) {
    if (game.activeField != nullptr && CrosticGameManager::IsTypeable(game.activeField)) {
        return game.activeField;
    }
    for (TextField* cell : game.mainWordInputFields) {
        if (CrosticGameManager::IsTypeable(cell) && cell->Text().empty()) {
            return cell;
        }
    }
    for (const CrosticGameManager::CellData& data : game.cellDataList) {
        if (CrosticGameManager::IsTypeable(data.inputField) && data.inputField->Text().empty() &&
            game.IsRowShown(data.clueIndex)) {
            return data.inputField;
        }
    }
    return nullptr;
}

bool SolveLetter(const std::string&, std::string& error) {
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    if (game == nullptr || !game->isInitialized) {
        error = "no puzzle is on screen";
        return false;
    }
    TextField* cell = CellForNextKey(*game);
    const auto letter =
        cell != nullptr ? game->inputFieldToOriginalChar.find(cell) : game->inputFieldToOriginalChar.end();
    if (letter == game->inputFieldToOriginalChar.end()) {
        error = "no cell is left to type into";
        return false;
    }
    if (!game->PressKeyForCharacter(letter->second)) {
        error = "the key of " + ToUtf8(std::u16string(1, letter->second)) + " for " + cell->Object().Name() +
                " cannot be pressed";
        return false;
    }
    return true;
}

}  // namespace

void GameScriptCommands::Register() {
    ScriptRunner::RegisterGameCommand("solve-letter", SolveLetter);
}

}  // namespace crostic
