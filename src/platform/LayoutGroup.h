#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace crostic {

class ScreenObject;

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Arranges the active children of its object; the runtime lays every enabled group out once per
// frame after LateUpdate, and LayoutNow does it at once. With fitWidth/fitHeight the object takes
// the size of what it holds (as a scroll view's content does). The runtime arranges a group
// again only when something it reads changed since it last did: its settings, its object's size
// and pivot, which children it holds and their transforms (a child moved by anything else is
// put back, as before).
class LayoutGroup : public Component {
  public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    bool enabled = true;
    Padding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    virtual void Arrange() = 0;
    void LayoutNow();
    // Arranges when anything it reads changed since the last time; true when it did.
    bool ArrangeIfChanged();
    // How many times the group arranged its children (what holds positions of them may look).
    std::uint64_t Revision() const { return revision_; }

  protected:
    // The settings of the kind of group, as numbers, for noticing a change.
    virtual void Settings(std::vector<float>& out) const {}
    std::vector<ScreenObject*> LaidOutChildren() const;
    float HorizontalFactor() const;  // 0 left, 0.5 centre, 1 right
    float VerticalFactor() const;    // 0 top, 0.5 middle, 1 bottom

  private:
    // What an arrangement read and left, to compare with the next frame's.
    // Scale and rotation are not read: a child pulsing inside a group does not re-arrange it.
    struct ChildState {
        const ScreenObject* child = nullptr;
        bool laidOut = false;
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 anchoredPosition;
        Vec2 sizeDelta;
        bool operator==(const ChildState&) const = default;
    };
    // Adds the settings (and, when asked, lists the children's states).
    void Remember(std::vector<float>& settings, std::vector<ChildState>* children) const;
    bool Changed() const;
    static ChildState StateOf(const ScreenObject& child);

    std::vector<float> lastSettings_;
    mutable std::vector<float> settingsNow_;  // kept to spare an allocation a frame
    std::vector<ChildState> lastChildren_;
    bool arranged_ = false;
    std::uint64_t revision_ = 0;
};

// Marks a child that its parent's layout group leaves where it is.
class LayoutIgnore : public ComponentOf<LayoutIgnore> {};

}  // namespace crostic
