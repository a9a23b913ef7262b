#include "scenes/Spinner.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

void Spinner::Update() {
    RectTransform& transform = Object().Transform();
    const float step = DEGREES_PER_SECOND * static_cast<float>(Runtime::Instance().GetClock().deltaTime);
    // Clockwise; kept within one turn so the angle never grows without end.
    transform.rotation = std::fmod(transform.rotation - step, 360.0f);
}

}  // namespace crostic
