#include "scenes/MapStarTotal.h"

#include <cstdint>

#include <fmt/format.h>

#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "progression/LevelRecords.h"
#include "progression/LevelSelectManager.h"

namespace crostic {

void MapStarTotal::LateUpdate() {
    LevelSelectManager* map = levels.Get();
    TextLabel* text = label.Get();
    if (map == nullptr || text == nullptr || map->setupRevision == shownRevision_) {
        return;
    }
    shownRevision_ = map->setupRevision;
    const int count = map->mapLevels;
    const int64_t earned = LevelRecords::Tally(*Runtime::Instance().Services().preferences, count).stars;
    text->SetText(fmt::format("{0} از {1}", earned, static_cast<int64_t>(count) * 3));
}

}  // namespace crostic
