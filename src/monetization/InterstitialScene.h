#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace crostic {

// A stand-alone interstitial for a screen that wants one of its own: Request_Interstitial asks
// the network for an ad of its zone ("adInterstitialSceneZoneId" of the build) and shows it as
// soon as it loads. It does nothing at start and leaves initialising the network to the
// advertising controller. The response identifier is shared by every such component.
class InterstitialScene : public ComponentOf<InterstitialScene, Behaviour> {
  public:
    std::string ZoneID;
    static inline std::string _responseId;

    void Request_Interstitial();
    void Show_Interstitial();

    void Awake() override;
};

}  // namespace crostic
