#include "layout/RenameLevelButtons.h"

#include <string>

#include "platform/GridLayout.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"

namespace crostic {

void RenameLevelButtons::Start() {
    ScreenObject& grid = Object();
    for (int i = 0; i < grid.ChildCount(); ++i) {
        Name(*grid.Child(i), i + 1);
    }
    StartRoutine(EntryAnimation());
}

void RenameLevelButtons::Name(ScreenObject& button, int level) {
    const std::string number = std::to_string(level);
    button.SetName(number);
    if (TextLabel* label = button.GetComponentInChildren<TextLabel>(true)) {
        label->SetText(number);
    }
}

Routine RenameLevelButtons::EntryAnimation() {
    ScreenObject& grid = Object();
    const int count = grid.ChildCount();
    for (int i = 0; i < count; ++i) {
        ScreenObject* child = grid.Child(i);
        if (child->ActiveSelf()) {
            Runtime::Instance().Tweens().Scale(*child, 1.0f, 0.1f).SetEase(Ease::OutBack);
        }
        if (i == count - 1) {
            if (GridLayout* layout = grid.GetComponent<GridLayout>()) {
                layout->enabled = true;
            }
        }
    }
    co_await WaitSeconds(0.1);
}

void RenameLevelButtons::UpdateLevelButtonsScrollRect() {
    ScreenObject& grid = Object();
    grid.Transform().localScale = {0.0f, 0.0f};
    Ref<ScreenObject> self(&grid);
    Runtime::Instance().Tweens().MoveWorldY(grid, 0.0f, 0.1f).OnComplete([self] {
        if (ScreenObject* g = self.Get()) {
            Runtime::Instance().Tweens().Scale(*g, 1.0f, 0.5f).OnComplete([] { Log::Info("XXXXXX"); });
        }
    });
}

}  // namespace crostic
