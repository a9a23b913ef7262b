#include "scenes/ReadingRows.h"

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/ReadingLook.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float ROW_HEIGHT = 120.0f;
constexpr float CHOICE_HEIGHT = 84.0f;
constexpr float CHOICES_LEFT = 50.0f;
constexpr float CHOICES_WIDTH = 500.0f;
constexpr float CHOICE_GAP = 12.0f;

// One option: a rounded face with its word and, while chosen, a check before it.
ScreenObject& Choice(ScreenObject& row, const std::string& name, float x, float width,
                     const std::u16string& word, const std::function<void()>& choose) {
    ScreenObject& choice = Ui::Box(row, name, x, (ROW_HEIGHT - CHOICE_HEIGHT) * 0.5f, width, CHOICE_HEIGHT);
    Ui::Shape(choice, Palette::CREAM_SHADE, CHOICE_HEIGHT * 0.5f);
    Button& button = choice.AddComponent<Button>();
    button.onClick.AddListener(choose);
    ScreenObject& check = Ui::Box(choice, "Check", width - 50.0f, 24.0f, 36.0f, 36.0f);
    Ui::Icon(check, "check", Palette::WHITE).raycastTarget = false;
    check.SetActive(false);
    TextLabel& label = Dialogs::Caption(choice, "Word", 12.0f, 0.0f, width - 62.0f, CHOICE_HEIGHT, word,
                                        32.0f, FontWeight::Medium, Palette::INK);
    label.autoSize = true;
    label.minSize = 22.0f;
    label.wrap = false;
    return choice;
}

ScreenObject& Row(ScreenObject& dialog, const std::string& name, float top, const std::u16string& title) {
    ScreenObject& row = Ui::Box(dialog, name, 0.0f, top, 880.0f, ROW_HEIGHT);
    TextLabel& caption = Dialogs::Caption(row, "Title", 570.0f, 0.0f, 260.0f, ROW_HEIGHT, title, 40.0f,
                                          FontWeight::Bold, Palette::INK);
    caption.align = HorizontalAlign::Right;
    caption.autoSize = true;
    caption.minSize = 26.0f;
    caption.wrap = false;
    return row;
}

void ShowChosen(ScreenObject* choice, bool chosen) {
    if (choice == nullptr) {
        return;
    }
    if (Image* face = choice->GetComponent<Image>()) {
        SceneChanges::Set(face->color, chosen ? Palette::TURQUOISE_DEEP : Palette::CREAM_SHADE);
    }
    if (ScreenObject* check = choice->FindChild("Check")) {
        check->SetActive(chosen);
    }
    if (ScreenObject* word = choice->FindChild("Word")) {
        if (TextLabel* label = word->GetComponent<TextLabel>()) {
            SceneChanges::Set(label->color, chosen ? Palette::WHITE : Palette::INK);
            SceneChanges::Set(label->weight, chosen ? FontWeight::Bold : FontWeight::Medium);
        }
    }
}

}  // namespace

void ReadingRows::Build(ScreenObject& dialog, float top) {
    ScreenObject& rows = Ui::Box(dialog, "ReadingRows", 0.0f, top, 880.0f, HEIGHT);
    ReadingRows& view = rows.AddComponent<ReadingRows>();

    ScreenObject& size = Row(rows, "TextSize", 0.0f, u"اندازهٔ نوشته");
    const std::u16string sizeWords[ReadingLook::SIZES] = {u"معمولی", u"بزرگ", u"بزرگ‌تر"};
    const float sizeWidth = (CHOICES_WIDTH - 2.0f * CHOICE_GAP) / 3.0f;
    for (int i = 0; i < ReadingLook::SIZES; ++i) {
        // Right to left: the normal size first, on the right.
        const float x =
            CHOICES_LEFT + static_cast<float>(ReadingLook::SIZES - 1 - i) * (sizeWidth + CHOICE_GAP);
        view.sizeChoices.emplace_back(
            &Choice(size, ReadingLook::SIZE_NAMES[i], x, sizeWidth, sizeWords[i], [i] {
                if (ReadingLook* look = ReadingLook::instance.Get()) {
                    look->SetTextSize(i);
                }
            }));
    }

    ScreenObject& contrast = Row(rows, "HighContrast", ROW_HEIGHT + 10.0f, u"کنتراست بالا");
    const float contrastWidth = (CHOICES_WIDTH - CHOICE_GAP) / 2.0f;
    const std::u16string contrastWords[2] = {u"خاموش", u"روشن"};
    for (int on = 0; on < 2; ++on) {
        const float x = CHOICES_LEFT + static_cast<float>(1 - on) * (contrastWidth + CHOICE_GAP);
        view.contrastChoices.emplace_back(
            &Choice(contrast, on ? "On" : "Off", x, contrastWidth, contrastWords[on], [on] {
                if (ReadingLook* look = ReadingLook::instance.Get()) {
                    look->SetHighContrast(on == 1);
                }
            }));
    }
}

void ReadingRows::LateUpdate() {
    for (size_t i = 0; i < sizeChoices.size(); ++i) {
        ShowChosen(sizeChoices[i].Get(), static_cast<int>(i) == ReadingLook::TextSize());
    }
    for (size_t on = 0; on < contrastChoices.size(); ++on) {
        ShowChosen(contrastChoices[on].Get(), (on == 1) == ReadingLook::HighContrast());
    }
}

void ReadingRows::RemapReferences(const RefRemap& map) {
    for (Ref<ScreenObject>& choice : sizeChoices) {
        RemapRef(choice, map);
    }
    for (Ref<ScreenObject>& choice : contrastChoices) {
        RemapRef(choice, map);
    }
}

}  // namespace crostic
