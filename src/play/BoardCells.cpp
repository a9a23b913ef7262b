#include "play/BoardCells.h"

#include <algorithm>

#include "platform/ScreenObject.h"
#include "platform/TextField.h"
#include "play/Cell.h"

namespace crostic {

bool BoardCells::IsTypeable(const TextField* cell) {
    return cell != nullptr && cell->Interactable();
}

bool BoardCells::IsQuoteCell(const TextField* cell) const {
    return cell != nullptr && std::find(mainWordInputFields.begin(), mainWordInputFields.end(), cell) !=
                                  mainWordInputFields.end();
}

const BoardCells::CellData* BoardCells::FindClueCell(const TextField* cell) const {
    if (cell == nullptr) {
        return nullptr;
    }
    for (const CellData& data : cellDataList) {
        if (data.inputField == cell) {
            return &data;
        }
    }
    return nullptr;
}

int BoardCells::ModelCellOf(const TextField* cell) const {
    const Cell* view = cell != nullptr ? cell->Object().GetComponent<Cell>() : nullptr;
    if (view == nullptr) {
        return -1;
    }
    const int id = model.CellAt(view->group, view->index);
    // A pooled view still bound to a cell of an earlier board is no cell of this one.
    return FieldOfModelCell(id) == cell ? id : -1;
}

TextField* BoardCells::FieldOfModelCell(int cell) const {
    return cell >= 0 && cell < static_cast<int>(views_.size()) ? views_[static_cast<size_t>(cell)].Get()
                                                               : nullptr;
}

char16_t BoardCells::LetterOf(const TextField* cell) const {
    const int id = ModelCellOf(cell);
    return id >= 0 ? model.Cells()[static_cast<size_t>(id)].letter : 0;
}

int BoardCells::NumberOf(const TextField* cell) const {
    const int id = ModelCellOf(cell);
    return id >= 0 ? model.Cells()[static_cast<size_t>(id)].number : 0;
}

std::vector<TextField*> BoardCells::AllCells() const {
    std::vector<TextField*> cells;
    for (TextField* field : mainWordInputFields) {
        if (field != nullptr) {
            cells.push_back(field);
        }
    }
    for (const CellData& data : cellDataList) {
        if (TextField* field = data.inputField) {
            cells.push_back(field);
        }
    }
    return cells;
}

std::vector<TextField*> BoardCells::CellsOfNumber(int number) const {
    std::vector<TextField*> cells;
    const std::vector<PuzzleModel::Cell>& all = model.Cells();
    for (const bool quote : {true, false}) {
        for (size_t i = 0; i < all.size(); ++i) {
            if ((all[i].group == model.QuoteGroup()) == quote && all[i].number == number &&
                !all[i].prefilled) {
                if (TextField* field = FieldOfModelCell(static_cast<int>(i))) {
                    cells.push_back(field);
                }
            }
        }
    }
    return cells;
}

void BoardCells::AddQuoteCell(TextField& field, int index, int letterPosition) {
    Bind(field, model.QuoteGroup(), index);
    mainWordInputFields.push_back(&field);
    mainWordLetterPositions.push_back(letterPosition);
}

void BoardCells::AddClueCell(TextField& field, int clue, int index, char16_t letter) {
    Bind(field, clue, index);
    cellDataList.push_back(CellData{&field, clue, index, letter});
}

void BoardCells::Bind(TextField& field, int group, int index) {
    Cell* view = field.Object().GetComponent<Cell>();
    const int id = model.CellAt(group, index);
    if (view == nullptr || id < 0) {
        return;
    }
    // A view bound to another cell before (a pooled one) no longer shows that cell.
    if (const int before = ModelCellOf(&field); before >= 0 && before != id) {
        views_[static_cast<size_t>(before)] = nullptr;
    }
    view->group = group;
    view->index = index;
    if (views_.size() < model.Cells().size()) {
        views_.resize(model.Cells().size());
    }
    views_[static_cast<size_t>(id)] = &field;
}

void BoardCells::ForgetCells() {
    views_.clear();
    ForgetQuoteCells();
    cellDataList.clear();
    clueRows.clear();
    activeField = nullptr;
}

void BoardCells::ForgetQuoteCells() {
    for (const CellField& field : mainWordInputFields) {
        const int id = ModelCellOf(field);
        if (id >= 0) {
            views_[static_cast<size_t>(id)] = nullptr;
        }
    }
    mainWordInputFields.clear();
    mainWordLetterPositions.clear();
    mainWordParentLetterIndices.clear();
    hasInstantiatedMainWordGroup.clear();
    mainWordRowLetterIndices.clear();
    mainWordRowWidths.clear();
    mainWordParentWidths.clear();
}

}  // namespace crostic
