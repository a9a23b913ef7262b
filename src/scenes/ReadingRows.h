#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// The settings panel's reading rows, under its switches: the text size (three choices,
// «معمولی», «بزرگ», «بزرگ‌تر») and high contrast (off or on). The chosen option is
// filled and carries a check, so the choice shows by shape as well as by colour; a tap stores it in the
// scene's reading settings at once. The component keeps each row's looks in step with them.
class ReadingRows : public ComponentOf<ReadingRows, Behaviour> {
  public:
    static constexpr float HEIGHT = 250.0f;

    // Adds the two rows to a settings dialog, their top at `top` of its own space.
    static void Build(ScreenObject& dialog, float top);

    std::vector<Ref<ScreenObject>> sizeChoices;
    std::vector<Ref<ScreenObject>> contrastChoices;  // off, on

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;
};

}  // namespace crostic
