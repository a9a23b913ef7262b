#include "platform/TextLabel.h"

#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/Utf.h"

namespace crostic {

TextLabel& TextLabel::AddTo(ScreenObject& object, const std::u16string& text, float size, FontWeight weight,
                            Color color) {
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.fontSize = size;
    label.weight = weight;
    label.color = color;
    return label;
}

void TextLabel::SetText(const std::u16string& text) {
    if (text != text_) {
        text_ = text;
        SceneChanges::Mark();
    }
}

void TextLabel::SetText(const std::string& utf8) {
    SetText(ToUtf16(utf8));
}

Vec2 TextLabel::PreferredSize(float maxWidth) const {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return {};
    }
    return runtime->Services().textMeasurer->Measure(text_, weight, fontSize, maxWidth, wrap, lineSpacing);
}

}  // namespace crostic
