#include "scenes/PersianKeyboard.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "scenes/KeyFace.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

// د 13, ل 16, م 17, و 19, ن 25, ی 28, ر 30; the rest in alphabetical order.
const std::u16string PersianKeyboard::KEY_ORDER = u"ابپتثجچحخذزژسدشصلمضوطظعغفنقکیگره";

const std::vector<std::u16string> PersianKeyboard::ROWS = {
    u"ضصثقفغعهخحجچ",
    u"شسیبلاتنمکگ",
    u"ظطزرذدپو",
    u"ژ",
};

std::vector<Ref<Button>> PersianKeyboard::Build(ScreenObject& panel, float top,
                                                 const std::function<void(const std::string&)>& onKey) {
    const float panelWidth = panel.Size().x;
    std::vector<Ref<Button>> byLetter(KEY_ORDER.size());
    float y = top;
    for (const std::u16string& row : ROWS) {
        const float rowWidth = row.size() * KEY_WIDTH + (row.size() - 1) * KEY_GAP;
        // Right to left, as the keys of a Persian keyboard read.
        float x = (panelWidth + rowWidth) * 0.5f - KEY_WIDTH;
        for (char16_t letter : row) {
            const std::string name = ToUtf8(std::u16string(1, letter));
            ScreenObject& key = Ui::Box(panel, name, x, y, KEY_WIDTH, KEY_HEIGHT);
            Image& face = Ui::Shape(key, Palette::CREAM, 20.0f, 10.0f);
            face.outlineWidth = 0.0f;
            Button& button = key.AddComponent<Button>();
            button.selectOnPress = false;
            key.AddComponent<KeyFace>();
            TextLabel& caption = Ui::TextIn(key, "Letter", std::u16string(1, letter), 50.0f, FontWeight::Bold,
                                            Palette::INK);
            caption.wrap = false;
            button.onClick.AddListener([onKey, name] { onKey(name); });
            const size_t at = KEY_ORDER.find(letter);
            if (at != std::u16string::npos) {
                byLetter[at] = Ref<Button>(&button);
            }
            x -= KEY_WIDTH + KEY_GAP;
        }
        y += KEY_HEIGHT + ROW_GAP;
    }
    return byLetter;
}

char16_t PersianKeyboard::LetterForTyped(char16_t typed) {
    static const std::u16string LATIN = u"qwertyuiop[]asdfghjkl;'zxcvbnm,C";
    static const std::u16string PERSIAN = u"ضصثقفغعهخحجچشسیبلاتنمکگظطزرذدپوژ";
    if (typed >= 0x0600 && typed <= 0x06FF) {
        return typed;
    }
    char16_t c = typed;
    if (c >= u'A' && c <= u'Z' && c != u'C') {
        c = static_cast<char16_t>(c - u'A' + u'a');
    }
    const size_t at = LATIN.find(c);
    return at == std::u16string::npos ? 0 : PERSIAN[at];
}

}  // namespace crostic
