#include "play/Cell.h"

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace crostic {

TextField* Cell::Field() const {
    return Object().GetComponent<TextField>();
}

void Cell::Awake() {
    if (TextField* field = Field()) {
        field->onSelect.AddListener([this] { OnSelectInput(); });
        field->onDeselect.AddListener([this] { OnDeSelectInput(); });
        field->onValueChanged.AddListener([this](const std::u16string&) { OnValueChanged(); });
    }
}

void Cell::OnEnable() {
    if (ScreenObject* holder = IndexParent.Get()) {
        holder->SetActive(true);
    } else {
        Log::Write(LogLevel::Warning, "IndexParent is null on Cell: " + Object().Name());
    }
    Runtime::Instance().Tweens().Scale(Object(), 1.0f, 0.5f).SetEase(Ease::InOutBack);
}

void Cell::LateUpdate() {
    const TextField* field = Field();
    if (field == nullptr) {
        return;
    }
    const bool solved = !field->Interactable() && !field->Text().empty();
    const ScreenObject* wrong = wrongSprite.Get();
    const bool wrongShown = wrong != nullptr && wrong->ActiveSelf();
    const bool light = solved || wrongShown;
    if (solved) {
        if (Image* tile = img.Get()) {
            SceneChanges::Set(tile->color, correctLook);
        }
        // The highlight marks cells still to fill; a solved one shows its green.
        if (ScreenObject* mark = highlitedSprite.Get(); mark != nullptr && mark->ActiveSelf()) {
            mark->SetActive(false);
        }
    }
    if (TextLabel* letter = text.Get()) {
        SceneChanges::Set(letter->color, light ? lightColor : letterColor);
    }
    if (TextLabel* number = InputIndexNumber.Get()) {
        // Dark on the light tiles and on the solved green, light on the deep red of a wrong letter.
        SceneChanges::Set(number->color, wrongShown ? lightColor : numberColor);
    }
}

void Cell::OnSelectInput() {
    if (ScreenObject* ring = selectedSprite.Get()) {
        ring->SetActive(true);
    } else {
        Log::Write(LogLevel::Warning, "selectedSprite is null on Cell: " + Object().Name());
    }
}

void Cell::OnDeSelectInput() {
    if (ScreenObject* ring = selectedSprite.Get()) {
        ring->SetActive(false);
    } else {
        Log::Write(LogLevel::Warning, "selectedSprite is null on Cell: " + Object().Name());
    }
}

void Cell::OnValueChanged() {
    TextLabel* letter = text.Get();
    if (letter == nullptr) {
        Log::Write(LogLevel::Warning, "text is null on Cell: " + Object().Name());
        return;
    }
    const TextField* field = Field();
    if (field == nullptr || field->Text().empty()) {
        letter->fontSize = 50;
        return;
    }
    letter->fontSize = 55;
    if (ScreenObject* ring = selectedSprite.Get()) {
        ring->SetActive(false);
    } else {
        Log::Write(LogLevel::Warning, "selectedSprite is null on Cell: " + Object().Name());
    }
}

void Cell::RemapReferences(const RefRemap& map) {
    RemapRef(InputIndexNumber, map);
    RemapRef(IndexParent, map);
    RemapRef(img, map);
    RemapRef(selectedSprite, map);
    RemapRef(wrongSprite, map);
    RemapRef(highlitedSprite, map);
    RemapRef(text, map);
}

}  // namespace crostic
