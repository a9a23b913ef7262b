#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

DrawList DrawList::Build(const std::vector<ScreenObject*>& roots) {
    DrawList list;
    list.commands_.reserve(512);
    for (ScreenObject* root : roots) {
        list.Visit(*root, Affine{}, 1.0f, nullptr);
    }
    return list;
}

DrawList DrawList::BuildAsShown(const ScreenObject& object) {
    DrawList list;
    list.shown_ = &object;
    list.Visit(object, Affine{}, 1.0f, nullptr);
    list.shown_ = nullptr;
    return list;
}

void DrawList::Visit(const ScreenObject& object, const Affine& parentTransform, float alpha,
                     const Rect* clip) {
    if ((!object.ActiveSelf() && &object != shown_) || object.Culled()) {
        return;
    }
    const RectTransform& t = object.Transform();
    Affine local = Affine::Translate(object.LocalPosition());
    if (t.rotation != 0.0f) {
        local = local * Affine::Rotate(t.rotation);
    }
    local = local * Affine::Scale(t.localScale);
    Affine world = parentTransform * local;
    const Rect rect = object.LocalRect();

    const Button* button = object.FirstOfKind<Button>(ComponentKind::BUTTON);
    const bool pressed = button != nullptr && button->Pressed() && button->Interactable();
    if (pressed) {
        const Vec2 c = rect.Center();
        world = world * Affine::Translate(c) * Affine::Scale({button->pressedScale, button->pressedScale}) *
                Affine::Translate({-c.x, -c.y});
    }
    const bool asShown = shown_ != nullptr;
    if (const auto* group = object.FirstOfKind<AlphaGroup>(ComponentKind::ALPHA_GROUP); group && !asShown) {
        alpha *= group->alpha;
    }
    if (!asShown && (alpha <= 0.001f || t.localScale.x == 0.0f || t.localScale.y == 0.0f)) {
        return;
    }

    for (const auto& component : object.Components()) {
        const unsigned kinds = component->Kinds();
        if ((kinds & ComponentKind::IMAGE) != 0) {
            const auto* image = static_cast<const Image*>(component.get());
            DrawCommand cmd;
            cmd.kind = image->icon.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Icon;
            cmd.source = image;
            cmd.clip = clip != nullptr ? *clip : Rect{};
            cmd.transform = world;
            cmd.rect = rect;
            cmd.color = image->color;
            if (pressed) {
                cmd.color = cmd.color * button->pressedTint;
            }
            cmd.color.a *= alpha;
            cmd.shape = image->shape;
            cmd.cornerRadius = image->cornerRadius;
            cmd.gradient = image->gradient;
            cmd.bottomColor = image->bottomColor;
            cmd.bottomColor.a *= alpha;
            cmd.outlineWidth = image->outlineWidth;
            cmd.outlineColor = image->outlineColor;
            cmd.outlineColor.a *= alpha;
            cmd.shadowBlur = image->shadowBlur;
            cmd.shadowOffset = image->shadowOffset;
            cmd.shadowColor = image->shadowColor;
            cmd.shadowColor.a *= alpha;
            cmd.fillAmount = image->fillAmount;
            cmd.icon = image->icon;
            cmd.preserveAspect = image->preserveAspect;
            if (cmd.color.a > 0.001f || (cmd.outlineWidth > 0.0f && cmd.outlineColor.a > 0.001f)) {
                commands_.push_back(std::move(cmd));
            }
        } else if ((kinds & ComponentKind::TEXT_LABEL) != 0) {
            const auto* label = static_cast<const TextLabel*>(component.get());
            if (label->Text().empty() || label->color.a * alpha <= 0.001f) {
                continue;
            }
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.source = label;
            cmd.clip = clip != nullptr ? *clip : Rect{};
            cmd.transform = world;
            cmd.rect = rect;
            cmd.color = label->color;
            cmd.color.a *= alpha;
            cmd.text = label->Text();
            cmd.fontSize = label->fontSize;
            cmd.weight = label->weight;
            cmd.align = label->align;
            cmd.verticalAlign = label->verticalAlign;
            cmd.rightToLeft = label->rightToLeft;
            cmd.wrap = label->wrap;
            cmd.autoSize = label->autoSize;
            cmd.minSize = label->minSize;
            cmd.lineSpacing = label->lineSpacing;
            cmd.latinDigits = label->latinDigits;
            commands_.push_back(std::move(cmd));
        }
    }

    Rect childClip;
    const Rect* activeClip = clip;
    if (object.HasKind(ComponentKind::CLIP_RECT) && object.ChildCount() > 0) {
        const Vec2 a = world.Apply(rect.Min());
        const Vec2 b = world.Apply(rect.Max());
        childClip = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (clip != nullptr) {
            childClip = childClip.Intersect(*clip);
        }
        activeClip = &childClip;
        DrawCommand push;
        push.kind = DrawCommand::Kind::PushClip;
        push.clip = childClip;
        push.source = &object;
        commands_.push_back(push);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Visit(*object.Child(i), world, alpha, activeClip);
    }
    if (activeClip != clip) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        pop.clip = clip != nullptr ? *clip : Rect{};
        pop.source = &object;
        commands_.push_back(pop);
    }
}

bool DrawList::KeptWhole(const DrawCommand& cmd) {
    constexpr float EPSILON = 1e-4f;
    const bool rotated = std::abs(cmd.transform.b) > EPSILON || cmd.transform.a < 0.0f;
    const bool scaled = std::abs(cmd.transform.ScaleX() - 1.0f) > EPSILON ||
                        std::abs(cmd.transform.ScaleY() - 1.0f) > EPSILON;
    return rotated || (scaled && cmd.kind == DrawCommand::Kind::Text);
}

Rect DrawList::Bounds(const DrawCommand& cmd) {
    const Rect r = cmd.rect;
    const Vec2 corners[4] = {cmd.transform.Apply({r.x, r.y}), cmd.transform.Apply({r.x + r.width, r.y}),
                             cmd.transform.Apply({r.x, r.y + r.height}),
                             cmd.transform.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    float padX = 2.0f + cmd.outlineWidth;
    float padY = padX;
    if (cmd.shadowBlur > 0.0f) {
        padX += cmd.shadowBlur * 2.0f + std::abs(cmd.shadowOffset.x);
        padY += cmd.shadowBlur * 2.0f + std::abs(cmd.shadowOffset.y);
    }
    if (cmd.kind == DrawCommand::Kind::Text) {
        // Glyphs overhang their box by up to a font size; a line can also be wider than its box,
        // but never wider than EM_PER_CHARACTER font sizes a character.
        constexpr float EM_PER_CHARACTER = 1.5f;
        const float scale = std::max(cmd.transform.ScaleX(), cmd.transform.ScaleY());
        const float em = cmd.fontSize * scale;
        const float line = static_cast<float>(cmd.text.size()) * EM_PER_CHARACTER * em;
        padX += std::max(0.0f, line - (x1 - x0)) + em;
        padY += em;
    }
    return {x0 - padX, y0 - padY, (x1 - x0) + 2.0f * padX, (y1 - y0) + 2.0f * padY};
}

bool DrawList::ChangedAreas(const DrawList& before, DamageRegion& damage,
                            const BoundsFunction& bounds) const {
    // What a command paints lies inside its clip as well as inside its bounds.
    auto clipped = [&bounds](const DrawCommand& c) {
        const Rect r = bounds(c);
        return c.clip.width > 0.0f && c.clip.height > 0.0f ? r.Intersect(c.clip) : r;
    };
    auto grow = [&damage, &clipped](const DrawCommand& c) { damage.Add(clipped(c)); };
    auto isClip = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
    };
    // A command of one frame is the same command in the next when it comes from the same source
    // with the same kind.
    struct Key {
        const void* source;
        DrawCommand::Kind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.source) ^ (static_cast<size_t>(k.kind) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, size_t, KeyHash> previous;
    previous.reserve(before.commands_.size());
    for (size_t i = 0; i < before.commands_.size(); ++i) {
        const DrawCommand& c = before.commands_[i];
        if (c.source == nullptr || !previous.emplace(Key{c.source, c.kind}, i).second) {
            return false;
        }
    }
    std::vector<bool> matched(before.commands_.size(), false);
    size_t lastMatch = 0;
    bool any = false;
    for (const DrawCommand& now : commands_) {
        const auto it = previous.find(Key{now.source, now.kind});
        if (it == previous.end() || matched[it->second]) {
            if (isClip(now)) {
                return false;
            }
            grow(now);
            continue;
        }
        // Drawing order must hold: a command that moved before another repaints differently.
        if (any && it->second < lastMatch) {
            return false;
        }
        any = true;
        lastMatch = it->second;
        matched[it->second] = true;
        const DrawCommand& was = before.commands_[it->second];
        if (now == was) {
            continue;
        }
        if (isClip(now)) {
            return false;
        }
        grow(was);
        grow(now);
    }
    for (size_t i = 0; i < before.commands_.size(); ++i) {
        if (!matched[i]) {
            if (isClip(before.commands_[i])) {
                return false;
            }
            grow(before.commands_[i]);
        }
    }
    // What is drawn differently when cut is redrawn whole: a rectangle that takes in part of one
    // takes all of it, until no rectangle grows any more.
    std::vector<Rect> whole;
    for (const DrawCommand& c : commands_) {
        if (!isClip(c) && KeptWhole(c)) {
            whole.push_back(clipped(c));
        }
    }
    for (bool grew = true; grew && !damage.Empty();) {
        grew = false;
        for (const Rect& r : whole) {
            grew = damage.Cover(r) || grew;
        }
        damage.Rects();
    }
    return true;
}

}  // namespace crostic
