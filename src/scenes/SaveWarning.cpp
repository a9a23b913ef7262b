#include "scenes/SaveWarning.h"

#include "layout/WideLayout.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

void SaveWarning::AddTo(Runtime& runtime) {
    ScreenObject& root = runtime.PersistentRoot().CreateChild("SaveWarning");
    root.Transform().Stretch();
    SaveWarning& warning = root.AddComponent<SaveWarning>();
    ScreenObject& banner = Ui::Box(root, "SaveWarningBanner", 40, 140, 1000, 96);
    Image& back = Ui::Shape(banner, Palette::WRONG_DEEP.WithAlpha(0.92f), 24.0f, 12.0f);
    // A notice, not a control: taps go through to the scene.
    back.raycastTarget = false;
    Ui::TextIn(banner, "SaveWarningText", TEXT, 38.0f, FontWeight::Bold, Palette::WHITE).raycastTarget =
        false;
    banner.SetActive(false);
    WideLayout::At(banner, (LANDSCAPE_CANVAS.x - 1000.0f) * 0.5f, 140);
    warning.banner = Ref<ScreenObject>(&banner);
}

void SaveWarning::Update() {
    Runtime& runtime = Runtime::Instance();
    PreferenceStore* store = runtime.Services().preferences;
    if (store == nullptr) {
        return;
    }
    store->RetryUnsaved(runtime.GetClock().time);
    if (ScreenObject* shown = banner.Get()) {
        shown->SetActive(store->CannotSave() || store->StoredProgressUnread());
    }
}

}  // namespace crostic
