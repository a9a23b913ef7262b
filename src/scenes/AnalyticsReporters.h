#pragma once

namespace crostic {

class ScreenObject;

// Puts both analytics reporters into a scene being built, their switches read from the build's
// settings. Every scene has them, so they live from whichever scene loads first; in later scenes
// the copies find the live reporters and remove themselves.
void AddAnalyticsReporters(ScreenObject& root);

}  // namespace crostic
