#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/CrosticData.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/ScreenObject.h"
#include "platform/Tween.h"
#include "platform/Vec2.h"
#include "play/BoardCells.h"
#include "play/CellHandlerSet.h"
#include "progression/LevelScreen.h"
#include "puzzle/QuoteRowPacker.h"
#include "puzzle/SavedBoard.h"

namespace crostic {

class Button;
class CoinManager;
class TapsellManager;
class HealthManager;
class Image;
class LevelSelectManager;
class PuzzleLoader;
class ScreenObject;
class TextField;
class TextLabel;

// The puzzle screen's controller: it turns the current puzzle into a board (the quote in rows
// of word cells, four clue rows, a random numbering of the letters), takes letters from the
// on-screen keyboard into the active cell, has the board's model judge them and shows what the
// model decides: the cells a right letter fills, the clues and quote words it completes, the
// win; and it moves the focus. A
// level left unfinished is kept (see SaveBoard) and resumes as it was when it is opened again.
// Its operations are split over several files by concern: lifecycle (this file's .cpp), board,
// entry, propagation, focus, hints, the win, the moves between levels, and the kept board.
class CrosticGameManager : public ComponentOf<CrosticGameManager, Behaviour>,
                           public LevelScreen,
                           public BoardCells {
  public:
    static inline Ref<CrosticGameManager> Instance;
    static constexpr float IDLE_THRESHOLD = 15.0f;

    // --- scene references ---
    std::shared_ptr<const CrosticData> puzzleData;
    Ref<ScreenObject> clue_Inputs;
    Ref<ScreenObject> mainWordCompletionPrefab;
    Ref<ScreenObject> triviaCompletionPrefab;
    std::set<char16_t> disabledButtonLetters;
    Ref<PuzzleLoader> puzzleLoader;
    Ref<HealthManager> healthManager;
    Ref<LevelSelectManager> levelSelectManager;
    Ref<Button> randomHintButton;
    Ref<Button> triviaHintButton;
    std::vector<Ref<ScreenObject>> hintAlerts;
    Ref<Button> rightButton;
    // The win panel's two ways on: straight into the next level, or back to the map.
    Ref<Button> nextLevelButton;
    Ref<Button> continueButton;
    Ref<ScreenObject> hintPanel;
    // Says «سکه کافی نیست» and offers the shop when a hint costs more than the wallet holds.
    Ref<ScreenObject> noCoinsPanel;
    Ref<TextLabel> triviaHintCoinText;
    Ref<Image> categoryIconImage;
    Ref<CoinManager> coinManager;
    Ref<TapsellManager> tapsellManager;
    // The category icons of the win panel (icon names of the game's assets).
    std::string iconSong = "note";
    std::string iconPoetry = "feather";
    std::string iconProverb = "scroll";
    std::string iconProse = "book";
    std::string iconDefault = "quote";

    // --- settings of the scene ---
    Color incorrectColor{1, 0, 0, 1};
    Color highlightColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float spaceWidth = 20.0f;
    int clueResetInterval = 5;
    float debounceTime = 0.2f;
    float focusRestoreDelay = 0.1f;
    // Keyboard key looks at rest and once their letter is solved.
    Color keyRestColor = Color::White();
    Color keyLetterColor = Color::Black();
    Color keyRetiredLetterColor{0.5f, 0.5f, 0.5f, 1.0f};
    // A faint rounded backdrop behind each quote word, so that word boundaries show, and the
    // mark between the two hemistichs of a verse; transparent draws none.
    Color wordBackdropColor{0, 0, 0, 0};
    Color hemistichDividerColor{0, 0, 0, 0};
    static constexpr float WORD_BACKDROP_MARGIN = 6.0f;
    static constexpr float WORD_BACKDROP_RADIUS = 20.0f;
    static constexpr float HEMISTICH_DIVIDER_THICKNESS = 6.0f;
    static constexpr float HEMISTICH_RULE_LENGTH = 160.0f;
    static constexpr float WORD_JOIN_THICKNESS = 6.0f;

    // --- state ---
    // Where a board in progress is kept; another kind of puzzle on this screen keeps its boards
    // under its own key pattern.
    SavedBoard savedBoard;
    bool isLevelSelected = false;
    int currentPuzzleIndex = 1;
    // The wrong letter's routine of a cell, by model cell.
    std::map<int, RoutineHandle> incorrectInputCoroutines;
    // The quote's rows as laid on screen; a long word may have a piece on each of two rows.
    std::vector<QuoteRow> quoteRows;
    bool utilityProcessingInput = false;
    RoutineHandle initCoroutine;
    bool puzzleWon = false;
    std::vector<Ref<ScreenObject>> instantiatedCompletionPrefabs;
    int triviaActivationsUsed = 0;
    int randomButtonPressed = 0;
    int triviaButtonPressed = 0;
    int64_t lastInputId = 0;
    std::set<int64_t> processedInputIds;
    std::vector<int> usedTriviaIndices;
    // The last letter judged in a cell and when a wrong one was, by model cell.
    std::map<int, char16_t> lastProcessedChar;
    std::map<int, double> lastProcessedTime;
    bool isSelectingField = false;
    double startTime = 0.0;
    int errorCount = 0;
    std::deque<Ref<ScreenObject>> completionPool;
    double puzzleStartTime = 0.0;
    double puzzleLoadStartTime = 0.0;
    bool firstInputRecorded = false;
    double lastInputTime = 0.0;
    bool isIdle = false;
    int triviaSolvedCount = 0;
    bool isProcessingIncorrectInput = false;
    bool isProcessingInputValidation = false;
    std::map<int, std::vector<CellData>> cachedClueCells;
    std::vector<int> interactableMainWordIndices;
    std::map<int, std::vector<int>> interactableClueIndices;

    // The board is the verse of the day: it plays as level 0 (what the reporters are told), and
    // its win goes to DailyVerse instead of the level's records, rewards and ads.
    bool dailyMode = false;

    bool IsLevelSelected() const { return isLevelSelected; }
    void SetLevelSelected(bool selected) override { isLevelSelected = selected; }
    void SetCurrentPuzzleIndex(int index) override { currentPuzzleIndex = index; }
    void ShowScreen() override { Object().SetActive(true); }
    void SetDailyMode(bool daily) override;

    // --- lifecycle ---
    void Awake() override;
    void Start() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnDestroy() override;
    bool IsSetupValid();
    void ValidateKeyboardButtons();
    Routine LoadAndInitializePuzzle();
    void StartPuzzleClock() override;
    // The puzzle's own time so far, as the stars count it.
    double PuzzleSeconds() const;
    // Time the puzzle does not count (a pause, a full-screen ad): its clocks move on by it, so the
    // stars, the reports and the idle check see none of it.
    void HoldPuzzleClock(double seconds);
    void UpdatePuzzleData(std::shared_ptr<const CrosticData> newPuzzleData) override;
    void ResetGameState();
    void ClearPuzzleState();
    void UpdateKeyboardButtonStates();
    void ResetKeyboardButtons();
    Routine ResetScrollAfterInit();
    std::string LogHierarchy(const ScreenObject* parent) const;
    void VibrateByType(const std::string& kind);

    // --- board ---
    Routine InitializeGame();
    Routine GenerateMainWordCellsEnum();
    // Breaks the quote built on screen into rows again for the quote area's present width (the
    // text size changed mid-level): the same word and cell objects move to their new rows, so
    // every letter, mark and focus the player has stays as it is.
    void RelayQuoteRows();
    Routine GenerateInputsEnum();
    void CollectUniqueLetters();
    template <typename T>
    static void Shuffle(std::vector<T>& list);
    void CacheClueCells();
    std::u16string GetFullWordForGroup(int wordGroupIndex) const;
    int FirstInteractableMainWordIndex() const;
    ScreenObject* GetPooledObject(std::deque<Ref<ScreenObject>>& pool, ScreenObject* prefab,
                                  ScreenObject* parent);
    void ReturnToPool(ScreenObject* object, std::deque<Ref<ScreenObject>>& pool);

    // --- entry ---
    void PressedButtonFromKeyboard(const std::string& letter);
    // Presses the on-screen key for a letter typed on a physical keyboard, when a tap could.
    bool PressKeyForCharacter(char16_t c);
    void SetupInputFieldHandlers(TextField* cell);
    void HandleInputValidation(TextField* cell, char16_t inputChar);
    Routine ShowWrongAndSelectedSprite(Ref<TextField> cell);

    // --- propagation ---
    // Shows what a right letter typed into a cell did (the model's move): the cells it filled,
    // the key it retired, the clues and words it completed, the win.
    void RunCorrectLetterSequence(TextField* cell, char16_t typed, const PuzzleModel::Move& move);
    // Shows a clue row the model has completed, once: its answer replaces its cells.
    void CheckClueAnswer(int clueIndex);
    void ShowCompletedClues(const std::vector<int>& clues);
    // Shows the model's letter in each of the cells a move filled that still takes a letter; lock
    // then gives the cell its solved look.
    void ShowFilledCells(const std::vector<int>& cells, const std::function<void(TextField&)>& lock);
    // Shows quote words the model has completed, once each; how many it showed.
    int ShowCompletedWords(const std::vector<int>& words);
    Routine AnimateAndHideCells(std::vector<Ref<TextField>> cellsToAnimate, int wordIndex, int rowIndex,
                                Ref<ScreenObject> wordParent);

    // --- focus ---
    void MoveToNextInput(int group, int index);
    Routine MoveToNextInputDelayed(int group, int index);
    void MoveToPreviousInput(int group, int index);
    void OnRightButtonPressed();
    void OnLeftButtonPressed();
    Routine ForceFocus(Ref<TextField> field);
    Routine RestoreFocusWithDelay();
    void OnFieldStateChanged();
    void HighlightRelatedFields(TextField* selectedField);
    void ClearHighlights();
    Routine ScrollToNextClueAfterDelay(int solvedClueIndex);

    // --- hints ---
    static constexpr int RANDOM_HINT_PRICE = 30;
    void OnRandomHintPressed();
    void OpenHintPanel();
    // Closes the hint panel without buying anything.
    void CloseHintPanel();
    void ConfirmRandomHint();
    void OnTriviaHintPressed();
    void ResetHintButtons();
    // The trivia hint while a hidden row is left to open and two are not yet used; the random
    // letter while a cell can be typed into.
    void SetHintButtonsUsable();
    void ShowNoCoinsPanel();
    // Once the puzzle is won: both hint buttons lock, their alerts and the hint panel close.
    void RetireHints();
    void ActiveHintAlerts(const std::string& hintName);
    // Typeable empty quote cells in reading order, then typeable empty clue cells.
    std::vector<TextField*> RandomHintCandidates() const;

    // --- win ---
    // The star rule: 3 below 90 s without errors, 2 below 90 s with one error or up to 180 s
    // without errors, otherwise 1.
    static int CalculateStars(float completionTime, int errors);
    void ReportWin();
    void CheckForWin();

    // --- moves between levels ---
    void OnContinueButtonPressed();
    void GoToNextPuzzleDirect();
    // The win panel offers the next level only when there is one; Continue then stands alone,
    // in the middle.
    void OfferNextLevel();
    void ResetCurrentLevel();
    Routine LoadNextPuzzle();
    Routine LoadNextPuzzleDirect();
    // The icon of a kind of text: song, poetry, proverb, prose, or the default one.
    std::string GetCategoryIconFromMeaning(const std::u16string& meaning) const;
    // Hides the win panel, the full quote and the category icon.
    void HideWinVisuals();
    // Leaving the puzzle for the map: the win visuals and every dialog of the puzzle close.
    void CloseOverlays() override;
    // Leaving the puzzle in any way (Continue, Next, back, Restart, a new board): the hint
    // panel, the hint alerts, the not-enough-coins panel, the settings panel and the game-over
    // panel close at once.
    void CloseDialogs();

    // --- the kept board ---
    // Keeps the board in progress under its level's key: at every judged letter and hint, when
    // the player leaves for the map, and at a pause (the app's, or the pause control's). Nothing
    // is kept for a board not on screen, one with nothing played, a win or a game over. A letter
    // or a hint only writes it into the store, which reaches its file within a second (the
    // store's retry of pending writes), so quick typing costs one file sync a second, not one a
    // letter; leaving and pausing flush at once.
    void SaveBoard(bool flushNow = true);
    // Restart, a win and a game over end the kept board.
    void ClearSavedBoard();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- queries the tests and automation use ---
    int ClueCount() const;
    // The current puzzle's clues (none without a puzzle).
    const std::vector<CrosticEntry>& Entries() const;
    int QuoteGroup() const { return ClueCount(); }
    bool IsRowShown(int clueIndex) const;

  private:
    void ActivateCell(TextField* cell, int group, int index);
    void LocateCell(TextField* cell, int& group, int& index) const;
    std::vector<CellData> ClueCells(int clueIndex) const;
    void ShakeLetter(TextField* cell);
    void AddWordBackdrop(ScreenObject& word);
    // The marks of a broken word: a short stroke off the end of a piece the next row goes on
    // with, and one into the start of the piece that goes on with it.
    void AddWordJoins(ScreenObject& piece, const QuotePiece& where);
    // The solved word's written text over each of its pieces' cells (earlier labels go).
    void ShowWordLabels(int group);
    // startsRow: the second hemistich begins a row; right: where the first hemistich's last
    // word ends on its row (the new word's right edge plus the word gap).
    void AddHemistichDivider(ScreenObject& row, bool startsRow, float right, float rowWidth);
    // Whether something shown holds the screen's selection: a cell, or a control the player
    // pressed (a panel's button that has since been hidden holds nothing).
    static bool ScreenHasSelection();
    void SetWrongSprite(TextField* cell, bool shown);
    void SetSelectedSprite(TextField* cell, bool shown);
    void OnCellSelected(TextField* cell);
    void OnCellDeselected(TextField* cell);
    void OnCellTextChanged(TextField* cell, const std::u16string& text);
    void SetCellBackground(TextField* cell, const Color& color);
    bool CompleteGroupIfFull(int group, int letterIndexForRow);
    void PlaySound(const std::string& name);
    double Now() const;
    // The board's level: the puzzle's own number (the index of the screen may already name the
    // level about to open).
    int BoardLevel() const;
    // A kept board that matches the puzzle replaces the fresh numbering and state; one that
    // does not is dropped with a log line.
    void ResumeSavedBoard();
    // Once the resumed board's cells are built: its solved letters, keys, words and clues show.
    void ShowResumedBoard();

    // The win panel step, 1.5 s after a win; the level it belongs to and its pending call.
    void RunWinPanelStep(bool show);
    // What a won level keeps: its time, stars, the next level open, the first-solve reward.
    void RecordLevelWin(int level, float seconds, int stars);
    // What a won verse of the day keeps instead: the streak and its own reward.
    void RecordDailyWin(int stars);
    void SavePuzzleRecord();
    int PuzzleCount();
    void RetireKeyIfSolved(char16_t letter, bool byObjectName);
    bool AnyTypeableCell() const;
    bool winStepPending_ = false;
    // The random-letter hint's cell and move while its letter goes into the cell.
    int revealCell_ = -1;
    PuzzleModel::Move revealMove_;
    // Where the win panel's Continue button stands beside the next-level button.
    std::optional<Vec2> continueHome_;
    int wonPuzzleIndex_ = 0;
    TweenHandle winStep_;

    CellHandlerSet cellHandlers_;
    // Counts the boards ClearPuzzleState has cleared. A focus routine notes it when it starts and
    // gives up if a board was cleared while it waited: the cells it meant are on their way out
    // (destroyed at the end of the frame) and must not become the active cell again.
    int boardGeneration_ = 0;
    // Counts the letters HandleInputValidation has judged, so that a key press can tell whether
    // its letter was judged or dropped by a guard.
    int judgedLetters_ = 0;
    TextField* suppressTextChangeFor_ = nullptr;
    // Seconds already played on a resumed board; the puzzle clock starts that far back.
    double resumedElapsed_ = 0.0;
    // A resumed board waits for its cells; while it is shown, completions report nothing.
    bool resumePending_ = false;
    bool showingResumedBoard_ = false;
    int wonBoardLevel_ = 0;
};

template <typename T>
void CrosticGameManager::Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
        const size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace crostic
