#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "play/BoardCells.h"
#include "play/CellHandlerSet.h"

namespace crostic {

class Button;
class Image;
class ScreenObject;
class TextField;
class TextLabel;

// The tutorial's controller. It builds one fixed puzzle (a verse and two clues) on a board of
// its own, walks the player through it in six stages of an instruction panel (highlights, a
// pre-reveal of five letters, a finger that points at keys), takes letters from the on-screen
// keyboard with gentle rules (a wrong letter is simply cleared), completes words and clues and
// shows a three-star win. The board is the game's (BoardCells over a PuzzleModel): the model
// decides which cells a right letter fills and which words and clues it completes; the tutorial
// keeps its own numbering, its gentle rules, its stages and the finger. Its exit marks the
// tutorial done and opens the game. Its operations are split over several files: the script
// (this file's .cpp), the board, and letter entry.
class CrosticTutorialManager : public ComponentOf<CrosticTutorialManager, Behaviour>, public BoardCells {
  public:
    struct Entry {
        std::u16string question;
        std::u16string clue;
    };
    // The tutorial's own puzzle record: it has no level, full sentence or category.
    struct CrosticData {
        std::u16string mainWord;
        std::vector<Entry> entries;
        std::u16string poetOrSource;
        std::u16string poemMeaning;
    };
    // The lesson's puzzle, as the player meets it.
    static CrosticData TutorialPuzzle();
    static const std::u16string LETTERS_TO_PRE_REVEAL;
    // The rules of a tutorial board: its model, numbered the tutorial's way, every clue shown.
    static PuzzleModel BoardModel(const CrosticData& record);

    // --- scene references ---
    Ref<ScreenObject> answerInputPrefab;
    Ref<ScreenObject> completionTextPrefab;
    Ref<ScreenObject> TutPanel;
    std::vector<Ref<ScreenObject>> TutTexts;
    Ref<TextLabel> indicatorText;
    Ref<Image> msk1;
    Ref<Image> logo;
    Ref<Image> triviaCoverMask;
    Ref<ScreenObject> fingerTipObj;
    Ref<ScreenObject> feedBackBG;
    Ref<TextLabel> feedbackText;
    std::vector<Ref<ScreenObject>> statusGO;

    // --- settings of the scene ---
    Color keyGreyColor{0.62f, 0.62f, 0.62f, 1.0f};
    Color keyLabelGreyColor{0.35f, 0.35f, 0.35f, 1.0f};
    bool preRevealInMainQuote = true;
    bool preRevealInClues = true;
    bool isTutorial = true;
    // Where the keyboard panel comes to rest (world y of its pivot).
    float keyboardRestY = 362.0f;

    // --- state ---
    std::shared_ptr<CrosticData> puzzleData;
    std::u16string lettersToPreReveal;
    std::vector<Ref<ScreenObject>> completionLabels;
    int currTutorialStage = 0;
    int currentLetterIndex = 1;
    bool tutorialCompleted = false;
    // A stage's page change is still running; presses meanwhile wait their turn in order.
    bool stageBusy = false;
    int queuedPresses = 0;
    // True from stage 6 until the finger's walk ends; the keys move the finger only meanwhile.
    bool fingerWalkActive = false;
    // The next control of the instruction panel; it goes once the last page has gone.
    Ref<ScreenObject> nextButton;

    // --- lifecycle and script ---
    void Awake() override;
    void Start() override;
    bool IsSetupValid();
    Routine ValidateKeyboardButtons();
    void NextTutorial();
    void MoveFingerFunction(int step);
    void LoadGameScene();
    void HighlightLetterEverywhere(char16_t letter);
    void HighlightAllEmptyCells();
    void ClearAllHighlights();
    void FocusOnFirst_M_InTrivia();

    // --- board ---
    void InitializeStaticPuzzle();
    void UpdatePuzzleData(const CrosticData& record);
    void CollectUniqueLetters();
    Routine InitializeGame();
    Routine GenerateMainWordCellsEnum();
    Routine GenerateInputsEnum();
    void ApplyTutorialHints();
    void RevealLetterEverywhere(char16_t folded, char16_t shown);
    Routine FocusOnFirstEmptyInFirstTriviaAfterDelay();
    ScreenObject* GetPooledObject(std::deque<Ref<ScreenObject>>& pool, ScreenObject* original,
                                  ScreenObject* parent);
    void ReturnToPool(ScreenObject* object, std::deque<Ref<ScreenObject>>& pool);
    std::string LogHierarchy(const ScreenObject* object) const;

    // --- letter entry ---
    void PressedButtonFromKeyboard(const std::string& letter);
    void SetupInputFieldHandlers(TextField* cell);
    void HandleInputValidation(TextField* cell, char16_t typed);
    void CheckClueAnswer(int clueIndex);
    // Shows every quote word the model has completed that the board does not show yet.
    void TryCompleteAllRemainingWordGroups();
    Routine AnimateAndHideCells(std::vector<Ref<TextField>> cells, int wordIndex,
                                Ref<ScreenObject> wordObject);
    Routine MoveToNextInputDelayed(int group, int index);
    Routine FocusOnNextClueFirstEmptyCellAfterDelay(int completedClueIndex);
    Routine ForceFocus(Ref<TextField> cell);
    void HighlightRelatedFields(TextField* cell);
    void ClearHighlights();
    Routine DeactiveStatusBGEnum();
    void CheckForWin();

    // --- queries the tests use ---
    int EntryCount() const;
    // The cells of one clue in letter order.
    std::vector<CellData> ClueCells(int clueIndex) const;

  private:
    Routine MoveFingerEnum(int step);
    void MoveFinger(int step);
    void ShowPage(int page);
    void GrowText(int index);
    void ShrinkText(int index, std::function<void()> then);
    void EndStage();
    void SetIndicator(const std::u16string& text);
    void Locate(TextField* cell, int& group, int& index) const;
    void Activate(TextField* cell);
    // Focuses a typeable empty cell whose letter is the given key's (quote cells first), so that
    // the key the finger shows is always accepted; false when no such cell is left.
    bool FocusOnKeyLetter(char16_t key);
    // A short red flash and shake of a cell that got a wrong letter; it costs nothing.
    void FlashWrong(TextField* cell);
    void SetHighlight(TextField* cell, bool shown);
    void Pulse(TextField* cell, float scale, float duration, bool outQuad);
    void GreyKey(char16_t folded, float backgroundSeconds, float labelSeconds);
    TextField* FirstOpenQuoteCell() const;
    // The cells of a quote word, in reading order.
    std::vector<Ref<TextField>> WordCells(int word) const;
    TextField* FirstOpenClueCell() const;
    void DestroyChildren(ScreenObject* parent);
    void PlaySound(const std::string& name);

    CellHandlerSet cellHandlers_;
    Ref<ScreenObject> poolHolder_;
};

}  // namespace crostic
