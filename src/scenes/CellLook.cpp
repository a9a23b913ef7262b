#include "scenes/CellLook.h"

#include "platform/Image.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextField.h"
#include "play/Cell.h"
#include "scenes/Palette.h"
#include "scenes/ReadingLook.h"

namespace crostic {

namespace {

constexpr Color CONTRAST_INK = Color::Hex(0x000000);
constexpr float CONTRAST_OUTLINE = 4.0f;

}  // namespace

void CellLook::LateUpdate() {
    Cell* cell = Object().GetComponent<Cell>();
    const TextField* field = cell != nullptr ? cell->Field() : nullptr;
    if (field == nullptr) {
        return;
    }
    const bool solved = !field->Interactable() && !field->Text().empty();
    const ScreenObject* wrong = cell->wrongSprite.Get();
    if (ScreenObject* mark = solvedMark.Get(); mark != nullptr && mark->ActiveSelf() != solved) {
        mark->SetActive(solved && (wrong == nullptr || !wrong->ActiveSelf()));
    }
    const bool contrast = ReadingLook::HighContrast();
    cell->letterColor = contrast ? CONTRAST_INK : Palette::INK;
    cell->numberColor = contrast ? CONTRAST_INK : Palette::INK;
    cell->correctLook = contrast ? Palette::CORRECT_DEEP : Palette::CORRECT;
    if (Image* tile = cell->img.Get()) {
        SceneChanges::Set(tile->outlineWidth, contrast ? CONTRAST_OUTLINE : 0.0f);
        SceneChanges::Set(tile->outlineColor, CONTRAST_INK);
    }
}

}  // namespace crostic
