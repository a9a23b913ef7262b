#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SceneChanges.h"

namespace crostic {

// A visible component with a colour; raycast targets catch pointer presses over their rect
// (which is how panels block what lies beneath them).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) {
        color.a = alpha;
        SceneChanges::Mark();
    }
};

}  // namespace crostic
