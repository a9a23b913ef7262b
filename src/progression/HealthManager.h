#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// The player's lives on the puzzle screen: three hearts, one lost per wrong letter, and the
// game-over panel at zero. A new board and a restart refill them; a board kept from an earlier
// visit comes back with the hearts it had left (the game screen keeps them with the board).
class HealthManager : public ComponentOf<HealthManager, Behaviour> {
  public:
    Event<> OnHealthLost;
    int initialHealth = 3;
    Ref<ScreenObject> gameOverPanel;
    std::vector<Ref<ScreenObject>> hpImgs;

    int CurrentHealth() const { return currentHealth; }
    void LoseHealth();
    void ResetHealth();
    // Full hearts, then those past `hearts` (at least one) hidden at once.
    void RestoreHealth(int hearts);
    void UpdateHealthUI();
    void TriggerGameOver();
    void StopTween();

    void Start() override;

  private:
    int currentHealth = 3;
};

}  // namespace crostic
