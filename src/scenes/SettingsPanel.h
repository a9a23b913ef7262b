#pragma once

#include <string>

namespace crostic {

class AudioManager;
class LevelSelectManager;
class ScreenObject;
class Toggle;

// The settings panel both "Menu" and "Game" show: a dimming panel whose dialog holds the music,
// sound and vibration switches, a title and a close cross. The switches call the audio manager's
// and the level manager's operations (never while the manager sets them from the stored
// settings), their on-looks are the audio manager's indicators, and the panel becomes the level
// manager's settings panel. A scene adds its own controls below the switches.
class SettingsPanel {
  public:
    // The height of the dialog's title and switches; a scene's own controls start below it.
    static constexpr float SWITCHES_BOTTOM = 594.0f;
    static constexpr float ROW_HEIGHT = 134.0f;

    // Builds the panel under root with its dialog at (x, y) of the given height; returns the dialog.
    static ScreenObject& Build(ScreenObject& root, LevelSelectManager& levels, AudioManager& audio, float y,
                               float height);
    // A settings row: its icon in a turquoise tile and its title, on the right.
    static ScreenObject& Row(ScreenObject& parent, const std::string& name, const std::u16string& title,
                             const std::string& icon);
    // One switch on a row: a grey track with the knob on the left and "خاموش", covered while on by
    // a turquoise track with the knob on the right and "روشن" (the words say it, not only the colour).
    static Toggle& Switch(ScreenObject& row);
};

}  // namespace crostic
