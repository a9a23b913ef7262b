#pragma once

namespace crostic {

class IAPStore;
class ScreenObject;

// The coin packs on the shop's card: one row per pack (its coins, and a price button in Toman
// that buys it), a spinner while a purchase runs, a message line for how it went, and a note
// when the shop is unavailable. Builds the scene's coin shop controller under managers and
// hands it these pieces. Rows are "Packs/Pack{0}" with the button "Packs/Pack{0}/Buy", from 1.
// Between the rows and the message line a slot is left for one more offer of the shop (the
// rewarded video), OFFER_HEIGHT tall at OFFER_TOP.
class CoinPackOffers {
  public:
    // In the card's coordinates: the top of the rows, the offer's slot below them, and the
    // bottom of the message line under the slot.
    static constexpr float TOP = 400.0f;
    static constexpr float ROW_HEIGHT = 132.0f;
    static constexpr float ROW_GAP = 20.0f;
    static constexpr float OFFER_TOP = TOP + 4 * (ROW_HEIGHT + ROW_GAP);
    static constexpr float OFFER_HEIGHT = 130.0f;
    static constexpr float MESSAGE_HEIGHT = 80.0f;
    static constexpr float BOTTOM = OFFER_TOP + OFFER_HEIGHT + 12.0f + MESSAGE_HEIGHT;

    static IAPStore& Build(ScreenObject& card, ScreenObject& managers);
};

}  // namespace crostic
