#include "scenes/Ui.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Palette.h"

namespace crostic {

ScreenObject& Ui::Box(ScreenObject& parent, const std::string& name, float x, float y, float w, float h) {
    ScreenObject& o = parent.CreateChild(name);
    o.Transform().PlaceFromTopLeft(x, y, w, h);
    return o;
}

ScreenObject& Ui::Fill(ScreenObject& parent, const std::string& name) {
    ScreenObject& o = parent.CreateChild(name);
    o.Transform().Stretch();
    return o;
}

ScreenObject& Ui::NightSky(ScreenObject& parent, const std::string& name) {
    ScreenObject& sky = Fill(parent, name);
    Image& gradient = Shape(sky, Palette::NIGHT_TOP, 0.0f);
    gradient.gradient = true;
    gradient.bottomColor = Palette::NIGHT_BOTTOM;
    return sky;
}

void Ui::Center(ScreenObject& object, Vec2 anchor, Vec2 offset, Vec2 size) {
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = offset;
    t.sizeDelta = size;
}

Image& Ui::Shape(ScreenObject& object, Color color, float radius, float shadow) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.shape = radius > 0.0f ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
    image.cornerRadius = radius;
    image.shadowBlur = shadow;
    image.shadowOffset = {0.0f, -shadow * 0.4f};
    image.shadowColor = Palette::SHADOW;
    return image;
}

Image& Ui::Icon(ScreenObject& object, const std::string& icon, Color tint) {
    Image& image = object.AddComponent<Image>();
    image.icon = icon;
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

TextLabel& Ui::Label(ScreenObject& object, const std::u16string& text, float size, FontWeight weight,
                     Color color) {
    return TextLabel::AddTo(object, text, size, weight, color);
}

TextLabel& Ui::TextIn(ScreenObject& parent, const std::string& name, const std::u16string& text, float size,
                      FontWeight weight, Color color) {
    return Label(Fill(parent, name), text, size, weight, color);
}

Button& Ui::Pill(ScreenObject& parent, const std::string& name, float x, float y, float w, float h,
                 const std::u16string& caption, Color top, Color bottom, Color textColor, float textSize) {
    ScreenObject& o = Box(parent, name, x, y, w, h);
    Image& image = Shape(o, top, h * 0.5f, 18.0f);
    image.gradient = true;
    image.bottomColor = bottom;
    Button& button = o.AddComponent<Button>();
    if (!caption.empty()) {
        TextIn(o, "Caption", caption, textSize, FontWeight::Bold, textColor);
    }
    return button;
}

Button& Ui::RoundIcon(ScreenObject& parent, const std::string& name, float x, float y, float size,
                      const std::string& icon, Color fill, Color tint) {
    ScreenObject& o = Box(parent, name, x, y, size, size);
    Image& image = o.AddComponent<Image>();
    image.shape = ImageShape::Ellipse;
    image.color = fill;
    image.shadowBlur = 14.0f;
    image.shadowOffset = {0.0f, -6.0f};
    image.shadowColor = Palette::SHADOW;
    Button& button = o.AddComponent<Button>();
    ScreenObject& glyph = o.CreateChild("Icon");
    Center(glyph, {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.55f, size * 0.55f});
    Icon(glyph, icon, tint);
    return button;
}

}  // namespace crostic
