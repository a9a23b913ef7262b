#pragma once

namespace crostic {

class AudioManager;
class CoinManager;
class CrosticGameManager;
class HealthManager;
class LevelSelectManager;
class PuzzleLoader;
class ScreenObject;

// The panels of the scene "Game" around the puzzle screen: the level map, the coin counter and
// back button, the hint panel, the not-enough-coins panel, the win panel, the settings panel and the
// game-over panel. Each builder wires its panel into the scene's controllers.
struct GamePanels {
    ScreenObject& root;
    ScreenObject& templates;
    ScreenObject& puzzle;
    CrosticGameManager& game;
    LevelSelectManager& levels;
    CoinManager& coins;
    AudioManager& audio;
    HealthManager& health;

    void BuildLevelMap(int levelCount);
    void BuildTopBar();
    void BuildHintPanel();
    // Shown when a hint costs more coins than the player has; it offers the shop.
    void BuildNoCoinsPanel();
    void BuildWinPanel();
    void BuildSettingsPanel();
    void BuildGameOverPanel();
};

}  // namespace crostic
