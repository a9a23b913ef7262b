#pragma once

namespace crostic {

class IAPStore;
class ScreenObject;

// The coin packs on the shop's card: one row per pack (its coins, and a price button in Toman
// that buys it), a spinner while a purchase runs, a message line for how it went, and a note
// when the shop is unavailable. Builds the scene's coin shop controller under managers and
// hands it these pieces. Rows are "Packs/Pack{0}" with the button "Packs/Pack{0}/Buy", from 1.
class CoinPackOffers {
  public:
    // The top of the rows, in the card's coordinates, and the height they take with the message.
    static constexpr float TOP = 400.0f;
    static constexpr float HEIGHT = 700.0f;

    static IAPStore& Build(ScreenObject& card, ScreenObject& managers);
};

}  // namespace crostic
