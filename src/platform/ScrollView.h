#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/InterfaceRef.h"
#include "platform/PointerHandler.h"
#include "platform/Ref.h"
#include "platform/ScrollWindow.h"

namespace crostic {

class ScreenObject;

// A vertical scroll view: its object is the viewport (give it a ClipRect), content is a child
// anchored to the viewport's top. Dragging moves the content, a release keeps the velocity and
// decelerates; the position is clamped to the content's extent. The normalized position is 1 at
// the top and 0 at the bottom. With cullContent, children of the content farther than one
// viewport height above or below the view are culled (ScreenObject::SetCulled): neither drawn
// nor updated, so a long list costs what its visible part does. A window, when set, is told
// where the view is before that, so it can fill the band near the view first.
class ScrollView : public Component, public PointerHandler {
  public:
    Ref<ScreenObject> content;
    // Fraction of the velocity kept per second after a release.
    float decelerationRate = 0.135f;
    bool cullContent = false;
    InterfaceRef<ScrollWindow> window;

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // How far the content can move: content height minus viewport height, at least 0.
    float ScrollRange() const;
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }

    // Advances the inertia, moves the window and culls what is far out of view; the runtime
    // calls it every frame.
    void Step(float deltaTime);

    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const RefRemap& map) override { RemapRef(content, map); }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(Vec2) override { velocity_ = 0.0f; }
    void OnBeginDrag(Vec2) override;
    void OnDrag(Vec2 position, Vec2 delta) override;
    void OnEndDrag(Vec2 position) override;

  private:
    float Offset() const;
    void SetOffset(float offset);
    void Cull();

    // Where each child of the content reaches, bottom and top, in the content's own space, as
    // of the content layout's revision: positions change only when it arranges them.
    std::vector<std::pair<float, float>> spans_;
    std::uint64_t spansRevision_ = 0;
    const ScreenObject* spansContent_ = nullptr;
    std::pair<float, float> culledOutside_{0.0f, 0.0f};

    float velocity_ = 0.0f;
    float dragVelocity_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace crostic
