#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/Rect.h"

namespace crostic {

class DrawList;
class FontLibrary;
class TextLayouter;

// Draws a draw list off screen, apart from the window and its caches: the canvas area `area`
// (above and right of the canvas origin; it may reach past the canvas's top or right edge) fills
// a fresh software surface of width x height pixels. Used for pictures
// the player shares, so it may take its time; the caller frees the surface. Null, with the
// reason in error, when SDL cannot make the surface.
SDL_Surface* DrawOffscreen(const DrawList& list, const Rect& area, int width, int height, FontLibrary& fonts,
                           TextLayouter& layouter, const std::filesystem::path& iconDirectory,
                           std::string& error);

}  // namespace crostic
