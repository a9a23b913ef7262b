#pragma once

namespace crostic {

class ScreenObject;
class TapsellManager;

// The watch-a-video-for-coins control that stands beside the coin counter of "Menu" and "Game":
// a round button whose face shows whether a video is ready (a play sign) or still loading (a
// clock), with a "+25" tag; the same offer as a wide button in the shop; and the Persian note
// that says no video is ready yet.
class RewardedControl {
  public:
    static constexpr float SIZE = 96.0f;

    // The control at (x, y) of the bar, in mockup coordinates.
    static ScreenObject& Build(ScreenObject& bar, float x, float y, TapsellManager& ads);
    // The offer in a shop's card: a wide button at (x, y) of the card, width w.
    static ScreenObject& ShopOffer(ScreenObject& card, float x, float y, float w, TapsellManager& ads);
    // The note, built last so that it shows over the scene's panels.
    static ScreenObject& Notice(ScreenObject& root, TapsellManager& ads);
};

}  // namespace crostic
