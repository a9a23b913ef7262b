#include "scenes/LevelTitle.h"

#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"

namespace crostic {

void LevelTitle::LateUpdate() {
    const CrosticGameManager* game = CrosticGameManager::Instance.Get();
    TextLabel* text = label.Get();
    if (game == nullptr || text == nullptr || game->puzzleData == nullptr) {
        return;
    }
    // The verse of the day is no level of the map: it shows as level 0, by its own name.
    const int level = game->dailyMode ? 0 : game->puzzleData->level;
    if (level != shown_) {
        shown_ = level;
        text->SetText(game->dailyMode ? std::u16string(u"بیت روز")
                                      : u"مرحله " + ToUtf16(std::to_string(level)));
    }
}

}  // namespace crostic
