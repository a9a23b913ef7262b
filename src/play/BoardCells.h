#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "play/CellField.h"
#include "play/ClueCell.h"
#include "puzzle/PuzzleModel.h"

namespace crostic {

class Button;
class ScreenObject;
class TextField;
class TextLabel;

// A board on screen, as the game and the tutorial both build it: the scene objects it draws
// into, the quote's cells in reading order with their rows and word groups, the clue cells and
// rows, the cell pools and the active cell, over the board's PuzzleModel. Every cell view is
// bound to its model cell (group, index), so the rules come from the model and a cell's letter
// and number are looked up, never copied; screen objects are held by weak handles only.
class BoardCells {
  public:
    using CellData = ClueCell;

    // --- scene references ---
    Ref<ScreenObject> CellPrefab;
    Ref<ScreenObject> cellLetters;
    Ref<ScreenObject> mainWordParent;
    Ref<ScreenObject> inputParent;
    Ref<ScreenObject> winPanel;
    Ref<ScreenObject> keyboardBG;
    Ref<TextLabel> fullSentenceText;
    Ref<TextLabel> poetOrSourceText;
    Ref<TextLabel> poemMeaningText;
    Ref<ScreenObject> fullSentenceBG;
    std::vector<Ref<Button>> keyboardButtons;

    // --- settings of the scene ---
    Color defaultColor = Color::White();
    Color correctColor{0, 1, 0, 1};
    float cellSizeX = 80.0f;
    float cellSizeY = 80.0f;
    float wordOffsetX = 20.0f;
    float rowSpacing = 20.0f;
    float cellSpacing = 10.0f;

    // --- state ---
    // The rules and state of the board on screen; the cells show what it decides.
    PuzzleModel model;
    std::vector<CellField> mainWordInputFields;
    std::vector<int> mainWordLetterPositions;
    std::vector<std::vector<int>> mainWordParentLetterIndices;
    std::vector<bool> hasInstantiatedMainWordGroup;
    std::vector<std::vector<int>> mainWordRowLetterIndices;
    std::vector<float> mainWordRowWidths;
    std::vector<float> mainWordParentWidths;
    std::vector<CellData> cellDataList;
    std::map<char16_t, int> letterToNumber;
    std::vector<Ref<ScreenObject>> clueRows;
    std::vector<int> displayedClueIndices;
    // The clue rows whose completion the board shows, in the order they were completed.
    std::vector<int> lockedClueIndexes;
    bool isInitialized = false;
    CellField activeField;
    int activeGroup = 0;
    int activeIndex = 0;
    std::deque<Ref<ScreenObject>> mainCellPool;
    std::deque<Ref<ScreenObject>> clueCellPool;
    std::deque<Ref<ScreenObject>> clueRowPool;

    // A cell can take a letter.
    static bool IsTypeable(const TextField* cell);
    bool IsQuoteCell(const TextField* cell) const;
    const CellData* FindClueCell(const TextField* cell) const;
    // The model cell a field of this board shows, and back; -1 and null when there is none.
    int ModelCellOf(const TextField* cell) const;
    TextField* FieldOfModelCell(int cell) const;
    // The letter a cell of this board holds, as written, and its number (0 for a pre-filled
    // cell); 0 for a field that is no cell of this board.
    char16_t LetterOf(const TextField* cell) const;
    int NumberOf(const TextField* cell) const;
    // Every cell of the board that is still there: the quote's in reading order, then the clue
    // rows' as they were built.
    std::vector<TextField*> AllCells() const;
    // The board's cells of a number: the quote's in reading order, then the clue rows'.
    std::vector<TextField*> CellsOfNumber(int number) const;

  protected:
    // Adds a built cell to the board, bound to its model cell: the quote's cell at index (its
    // place among the quote's cells; letterPosition is where the board's layout counts it), or a
    // clue row's.
    void AddQuoteCell(TextField& field, int index, int letterPosition);
    void AddClueCell(TextField& field, int clue, int index, char16_t letter);
    // Forgets every cell, row and word of the board (their objects go with their containers);
    // ForgetQuoteCells only the quote's, for a quote built again.
    void ForgetCells();
    void ForgetQuoteCells();

  private:
    void Bind(TextField& field, int group, int index);
    // The field of every model cell, by the model's cell number.
    std::vector<CellField> views_;
};

}  // namespace crostic
