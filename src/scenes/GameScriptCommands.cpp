#include "scenes/GameScriptCommands.h"

#include <charconv>
#include <csignal>
#include <string>

#include "monetization/IAPStore.h"
#include "platform/Button.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/ScriptRunner.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/LevelSelectManager.h"
#include "puzzle/LetterRules.h"
#include "tutorial/CrosticTutorialManager.h"
#include "tutorial/TutorialLetterRules.h"

namespace crostic {

namespace {

// More key presses than any level has letters.
constexpr int MAX_PRESSES = 500;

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

// The tutorial's board: the key of the letter of its focused cell, or with none of the cell a
// key press would choose (the first open quote cell, else clue cell), if a tap could press it.
bool SolveTutorialLetter(CrosticTutorialManager& tutorial, std::string& error) {
    TextField* cell = tutorial.activeField;
    auto open = [](TextField* c) { return CrosticTutorialManager::IsTypeable(c) && c->Text().empty(); };
    if (cell == nullptr || !CrosticTutorialManager::IsTypeable(cell)) {
        cell = nullptr;
        for (TextField* quote : tutorial.mainWordInputFields) {
            cell = cell == nullptr && open(quote) ? quote : cell;
        }
        for (const CrosticTutorialManager::CellData& data : tutorial.cellDataList) {
            cell = cell == nullptr && open(data.inputField) ? data.inputField.Get() : cell;
        }
    }
    const char16_t letter = tutorial.LetterOf(cell);
    if (letter == 0) {
        error = "no tutorial cell is focused";
        return false;
    }
    const char16_t wanted = TutorialLetterRules::NormalizePersianChar(letter);
    for (const Ref<Button>& key : tutorial.keyboardButtons) {
        Button* button = key.Get();
        const std::u16string name = button != nullptr ? ToUtf16(button->Object().Name()) : u"";
        if (name.size() == 1 && TutorialLetterRules::NormalizePersianChar(name[0]) == wanted &&
            button->Interactable() && button->Object().ActiveInHierarchy()) {
            button->Click();
            return true;
        }
    }
    error = "the key of " + ToUtf8(std::u16string(1, letter)) + " cannot be pressed";
    return false;
}

bool SolveLetter(const std::string& argument, std::string& error) {
    if (argument == "all") {
        // Presses at once, one after the other, until no cell is left: a quick way through a
        // level for checks of the solved board, not a player's pace.
        CrosticGameManager* game = CrosticGameManager::Instance.Get();
        for (int press = 0; press < MAX_PRESSES && game != nullptr && !game->puzzleWon; ++press) {
            if (!SolveLetter("", error)) {
                return false;
            }
        }
        if (game == nullptr || !game->puzzleWon) {
            error = error.empty() ? "the puzzle is not solved" : error;
            return false;
        }
        return true;
    }
    if (!argument.empty()) {
        error = "solve-letter takes nothing or all";
        return false;
    }
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    if (game == nullptr) {
        if (auto* tutorial =
                Runtime::Instance().SceneRoot().GetComponentInChildren<CrosticTutorialManager>()) {
            return SolveTutorialLetter(*tutorial, error);
        }
    }
    if (game == nullptr || !game->isInitialized) {
        error = "no puzzle is on screen";
        return false;
    }
    TextField* cell = CellForNextKey(*game);
    const char16_t letter = game->LetterOf(cell);
    if (letter == 0) {
        error = "no cell is left to type into";
        return false;
    }
    if (!game->PressKeyForCharacter(letter)) {
        error = "the key of " + ToUtf8(std::u16string(1, letter)) + " for " + cell->Object().Name() +
                " cannot be pressed";
        return false;
    }
    return true;
}

// Asks the scene's coin shop for the pack at a position, as its button would, so that scripts
// reach positions no button has.
bool Buy(const std::string& argument, std::string& error) {
    int index = 0;
    const char* end = argument.data() + argument.size();
    const auto [last, failure] = std::from_chars(argument.data(), end, index);
    if (failure != std::errc() || last != end) {
        error = "buy needs a whole number";
        return false;
    }
    ScreenObject* object = Runtime::Instance().FindObject("Managers/IAPStore");
    IAPStore* shop = object != nullptr ? object->GetComponent<IAPStore>() : nullptr;
    if (shop == nullptr) {
        error = "no coin shop in this scene";
        return false;
    }
    shop->BuyProduct(index);
    return true;
}

// The app goes to the background ("on") or comes back ("off"), as the platform reports it.
bool AppPause(const std::string& argument, std::string& error) {
    if (argument != "on" && argument != "off") {
        error = "app-pause needs on or off";
        return false;
    }
    Runtime::Instance().RaisePause(argument == "on");
    return true;
}

// Every numbered cell of the board on screen against the kept board: its number, and its letter
// where the kept board has solved it.
bool BoardShowsKept(const CrosticGameManager& game, const BoardState& kept, std::string& error) {
    std::string why;
    std::vector<std::u16string> clues;
    for (const CrosticEntry& entry : game.Entries()) {
        clues.push_back(entry.clue);
    }
    const std::optional<PuzzleModel> model = PuzzleModel::FromState(
        kept, game.puzzleData != nullptr ? game.puzzleData->mainWord : u"", clues, why);
    if (!model) {
        error = "the kept board does not fit the level on screen: " + why;
        return false;
    }
    for (TextField* field : game.AllCells()) {
        const char16_t letter = game.LetterOf(field);
        const ScreenObject* badge = field->Object().Find("Index/Number");
        const TextLabel* label = badge != nullptr ? badge->GetComponent<TextLabel>() : nullptr;
        const int number = model->NumberOf(letter);
        if (label == nullptr || label->Text().empty() || number == 0) {
            continue;
        }
        if (label->Text() != ToUtf16(std::to_string(number))) {
            error = field->Object().Name() + " shows " + ToUtf8(label->Text()) +
                    ", the kept board numbers it " + std::to_string(number);
            return false;
        }
        const std::u16string shown = field->Text();
        if (field->Object().ActiveInHierarchy() && model->IsNumberSolved(number) &&
            (shown.size() != 1 ||
             LetterRules::NormalizePersianChar(shown[0]) != LetterRules::NormalizePersianChar(letter))) {
            error = field->Object().Name() + " does not show its solved letter";
            return false;
        }
    }
    return true;
}

bool ExpectBoard(const std::string& argument, std::string& error) {
    const size_t space = argument.find(' ');
    const std::string what = argument.substr(0, space);
    int level = 0;
    const std::string number = space == std::string::npos ? "" : argument.substr(space + 1);
    const auto [last, failure] = std::from_chars(number.data(), number.data() + number.size(), level);
    if ((what != "kept" && what != "none") || failure != std::errc() ||
        last != number.data() + number.size()) {
        error = "expect-board needs kept or none and a level";
        return false;
    }
    PreferenceStore* store = Runtime::Instance().Services().preferences;
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    const SavedBoard boards = game != nullptr ? game->savedBoard : SavedBoard();
    const std::string key = boards.Key(level);
    if (store == nullptr || !store->HasKey(key)) {
        error = what == "kept" ? "nothing is kept under " + key : "";
        return what == "none";
    }
    std::string reason;
    const std::optional<BoardState> kept = BoardState::FromJson(store->GetString(key), reason);
    if (what == "none") {
        error = key + " holds a board";
        return false;
    }
    if (!kept) {
        error = key + " holds no readable board: " + reason;
        return false;
    }
    if (game != nullptr && game->isInitialized && game->puzzleData != nullptr &&
        game->puzzleData->level == level) {
        return BoardShowsKept(*game, *kept, error);
    }
    return true;
}

// Ends the program on the spot, as the system does to an app it kills.
bool Kill(const std::string&, std::string&) {
    std::raise(SIGKILL);
    return false;
}

// Opens a level as its button on the map would, so that a script reaches any level without
// scrolling the map to it.
bool OpenLevel(const std::string& argument, std::string& error) {
    int level = 0;
    const char* end = argument.data() + argument.size();
    const auto [last, failure] = std::from_chars(argument.data(), end, level);
    if (failure != std::errc() || last != end || level < 1) {
        error = "open-level needs a level number";
        return false;
    }
    CrosticGameManager* game = CrosticGameManager::Instance.Get();
    if (game == nullptr || game->levelSelectManager.Get() == nullptr) {
        error = "no game in this scene";
        return false;
    }
    game->levelSelectManager->LoadLevel(level);
    return true;
}

}  // namespace

void GameScriptCommands::Register() {
    ScriptRunner::RegisterGameCommand("open-level", OpenLevel);
    ScriptRunner::RegisterGameCommand("solve-letter", SolveLetter);
    ScriptRunner::RegisterGameCommand("buy", Buy);
    ScriptRunner::RegisterGameCommand("app-pause", AppPause);
    ScriptRunner::RegisterGameCommand("expect-board", ExpectBoard);
    ScriptRunner::RegisterGameCommand("kill", Kill);
}

}  // namespace crostic
