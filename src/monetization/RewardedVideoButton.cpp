#include "monetization/RewardedVideoButton.h"

#include "monetization/TapsellManager.h"
#include "platform/ScreenObject.h"

namespace crostic {

void RewardedVideoButton::Press() {
    if (TapsellManager* ads = tapsellManager.Get()) {
        ads->CoinReward();
    }
}

void RewardedVideoButton::Refresh() {
    const TapsellManager* ads = tapsellManager.Get();
    const bool ready = ads != nullptr && ads->RewardedReady();
    if (ScreenObject* face = readyFace.Get(); face != nullptr && face->ActiveSelf() != ready) {
        face->SetActive(ready);
    }
    if (ScreenObject* face = waitingFace.Get(); face != nullptr && face->ActiveSelf() == ready) {
        face->SetActive(!ready);
    }
}

}  // namespace crostic
