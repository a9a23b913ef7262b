#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class Runtime;
class ScreenObject;

// Over every scene: while the player's progress cannot reach its file (another program holds it,
// the folder is read-only, the disk is full), a banner says so in Persian, and the store tries
// again to save what is pending every frame it may (the store spaces the tries out).
class SaveWarning : public ComponentOf<SaveWarning, Behaviour> {
  public:
    static constexpr const char16_t* TEXT =
        u"پیشرفت بازی ذخیره نمی‌شود؛ دوباره تلاش می‌کنیم";

    Ref<ScreenObject> banner;

    // Puts the warning in the runtime's persistent layer, which outlives scene changes.
    static void AddTo(Runtime& runtime);

    void Update() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
