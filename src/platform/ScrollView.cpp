#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/LayoutGroup.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

float ScrollView::ScrollRange() const {
    const ScreenObject* c = content.Get();
    if (c == nullptr) {
        return 0.0f;
    }
    return std::max(0.0f, c->Size().y - Object().Size().y);
}

// The content's top sits this far above the viewport's top.
float ScrollView::Offset() const {
    const ScreenObject* c = content.Get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Rect view = Object().LocalRect();
    const Vec2 pos = c->LocalPosition();
    const Rect own = c->LocalRect();
    return (pos.y + own.y + own.height) - (view.y + view.height);
}

void ScrollView::SetOffset(float offset) {
    ScreenObject* c = content.Get();
    if (c == nullptr) {
        return;
    }
    offset = std::clamp(offset, 0.0f, ScrollRange());
    const float delta = offset - Offset();
    c->Transform().anchoredPosition.y += delta;
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    if (range <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::clamp(Offset() / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    position = std::clamp(position, 0.0f, 1.0f);
    SetOffset((1.0f - position) * ScrollRange());
}

void ScrollView::Step(float deltaTime) {
    Cull();
    if (dragging_ || velocity_ == 0.0f || deltaTime <= 0.0f) {
        return;
    }
    const float before = Offset();
    SetOffset(before + velocity_ * deltaTime);
    velocity_ *= std::pow(decelerationRate, deltaTime);
    if (std::fabs(velocity_) < 1.0f || Offset() == before) {
        velocity_ = 0.0f;
    }
}

void ScrollView::Cull() {
    ScreenObject* c = content.Get();
    ScrollWindow* shown = window.Get();
    if ((!cullContent && shown == nullptr) || c == nullptr) {
        return;
    }
    const float scale = c->Transform().localScale.y;
    if (scale <= 0.0f) {
        return;
    }
    // The view widened by its height on both sides, in the content's space.
    const Rect view = Object().LocalRect();
    const float y = c->LocalPosition().y;
    const std::pair<float, float> near{(view.y - view.height - y) / scale,
                                       (view.y + 2.0f * view.height - y) / scale};
    // First, so that what the window rearranges is culled where it now lies.
    if (shown != nullptr) {
        shown->ShowNear(near.first, near.second);
    }
    if (!cullContent) {
        return;
    }
    const auto* group = c->FirstOfKind<LayoutGroup>(ComponentKind::LAYOUT_GROUP);
    const std::uint64_t revision = group != nullptr ? group->Revision() : 0;
    const bool fresh = group != nullptr && spansContent_ == c && spansRevision_ == revision &&
                       spans_.size() == static_cast<size_t>(c->ChildCount());
    if (!fresh) {
        spans_.clear();
        for (int i = 0; i < c->ChildCount(); ++i) {
            const ScreenObject* child = c->Child(i);
            const float cy = child->LocalPosition().y;
            const Rect r = child->LocalRect();
            const float sy = child->Transform().localScale.y;
            spans_.emplace_back(cy + std::min(r.y, r.y + r.height) * sy,
                                cy + std::max(r.y, r.y + r.height) * sy);
        }
        spansRevision_ = revision;
        spansContent_ = c;
    }
    if (fresh && near == culledOutside_) {
        return;
    }
    culledOutside_ = near;
    for (size_t i = 0; i < spans_.size(); ++i) {
        c->Child(static_cast<int>(i))
            ->SetCulled(spans_[i].second < near.first || spans_[i].first > near.second);
    }
}

std::unique_ptr<Component> ScrollView::Clone() const {
    auto copy = std::make_unique<ScrollView>();
    copy->content = content;
    copy->decelerationRate = decelerationRate;
    copy->cullContent = cullContent;
    copy->window = window;
    return copy;
}

void ScrollView::OnBeginDrag(Vec2) {
    dragging_ = true;
    velocity_ = 0.0f;
    dragVelocity_ = 0.0f;
}

void ScrollView::OnDrag(Vec2, Vec2 delta) {
    // Dragging up moves the content up, revealing what lies below.
    SetOffset(Offset() + delta.y);
    Runtime* runtime = Runtime::Current();
    const double dt = runtime != nullptr ? runtime->GetClock().unscaledDeltaTime : 1.0 / 60.0;
    if (dt > 0.0) {
        const float instant = static_cast<float>(delta.y / dt);
        dragVelocity_ = dragVelocity_ * 0.5f + instant * 0.5f;
    }
}

void ScrollView::OnEndDrag(Vec2) {
    dragging_ = false;
    velocity_ = dragVelocity_;
}

}  // namespace crostic
