#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace crostic {

// A stand-alone banner for a screen that wants one of its own, at the top edge of the screen:
// at start it initialises the network with its own app key ("adBannerSceneAppKey" of the
// build), gives consent and requests a 320x50 banner of its zone ("adBannerSceneZoneId"),
// shown as soon as it loads. Hide, Display and Destroy hide, show again and remove it. The
// response identifier is shared by every such component. A screen that uses it keeps its top
// edge free for the banner.
class StandardBannerScene : public ComponentOf<StandardBannerScene, Behaviour> {
  public:
    std::string appKey;
    std::string ZoneID;
    static inline std::string _responseId;

    void Request();
    void Show();
    void Hide();
    void Display();
    void Destroy();

    void Start() override;

  private:
    bool ready_ = false;
};

}  // namespace crostic
