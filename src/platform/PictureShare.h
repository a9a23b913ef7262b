#pragma once

#include <string>

#include "platform/Rect.h"

namespace crostic {

class DrawList;

// Hands a picture the game drew over to the player: the platform renders a draw list off screen,
// the canvas area `area` filling a PNG of width x height pixels, and saves or shares it under a
// file name the game chose (already safe, see SafeFileName). On the desktop the PNG goes to the
// player's pictures folder; in the browser it is offered to the share sheet or downloaded. This
// base has no renderer and shares nothing.
class PictureShare {
  public:
    struct Result {
        bool shared = false;
        // Where the picture went, to show the player (a path, or what the browser did with it).
        std::string where;
        std::string error;
    };

    virtual ~PictureShare() = default;
    virtual Result Share(const DrawList& list, const Rect& area, int width, int height,
                         const std::string& fileName);
};

}  // namespace crostic
