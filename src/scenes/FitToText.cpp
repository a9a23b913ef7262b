#include "scenes/FitToText.h"

#include <cmath>
#include <utility>

#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

void FitToText::LateUpdate() {
    const TextLabel* label = Object().GetComponent<TextLabel>();
    if (label == nullptr) {
        return;
    }
    const float width = std::ceil(label->PreferredSize().x) + padding;
    if (std::fabs(std::as_const(Object()).Transform().sizeDelta.x - width) > 0.5f) {
        Object().Transform().sizeDelta.x = width;
    }
}

}  // namespace crostic
