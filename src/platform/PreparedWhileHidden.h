#pragma once

#include "platform/Component.h"

namespace crostic {

// Marks a panel that is hidden now and later shown all at once (a dialog over the screen): while
// it is hidden, the backend makes its pictures (shapes, icons, glyphs) a few at a time in frames
// with time to spare, so that the frame that shows it only draws them.
class PreparedWhileHidden : public ComponentOf<PreparedWhileHidden> {};

}  // namespace crostic
