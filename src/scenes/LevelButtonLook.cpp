#include "scenes/LevelButtonLook.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/TextLabel.h"
#include "progression/LevelSelectManager.h"

namespace crostic {

namespace {

void Show(ScreenObject& button, const char* child, bool shown) {
    if (ScreenObject* o = button.FindChild(child)) {
        o->SetActive(shown);
    }
}

}  // namespace

void LevelButtonLook::Follow() {
    LevelSelectManager* map = levels.Get();
    ScreenObject& self = Object();
    const Button* button = self.GetComponent<Button>();
    if (map == nullptr || button == nullptr) {
        return;
    }
    const int interactable = button->Interactable() ? 1 : 0;
    const std::string& name = self.Name();
    int level = 0;
    std::from_chars(name.data(), name.data() + name.size(), level);
    if (map->setupRevision == shownRevision_ && interactable == shownInteractable_ && level == shownLevel_) {
        return;
    }
    shownRevision_ = map->setupRevision;
    shownInteractable_ = interactable;
    shownLevel_ = level;
    // The look's fields below are plain writes: one mark covers them all.
    SceneChanges::Mark();
    const PreferenceStore& prefs = *Runtime::Instance().Services().preferences;
    const bool done = prefs.GetInt(fmt::format("Completed_Puzzle_{0}", level), 0) == 1;
    const bool open = interactable == 1 && !done;
    if (Image* tile = self.GetComponent<Image>()) {
        tile->color = open ? openColor : doneColor;
        tile->gradient = open;
        tile->bottomColor = openBottomColor;
        tile->outlineWidth = done ? 3.0f : 0.0f;
    }
    if (ScreenObject* number = self.FindChild("Number")) {
        if (TextLabel* label = number->GetComponent<TextLabel>()) {
            label->color = open ? openNumberColor : numberColor;
        }
    }
    if (AlphaGroup* group = self.GetComponent<AlphaGroup>()) {
        group->alpha = interactable == 1 ? 1.0f : 0.5f;
    }
    Show(self, "Lock", interactable == 0);
    Show(self, "Go", open);
    Show(self, "Here", open && level == map->HighestPlayableLevel());
    Show(self, "StarSlots", done);
    Show(self, "StarContainer", done);
}

}  // namespace crostic
