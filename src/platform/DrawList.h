#pragma once

#include <functional>
#include <vector>

#include "platform/DamageRegion.h"
#include "platform/DrawCommand.h"
#include "platform/Rect.h"

namespace crostic {

class ScreenObject;

// What one frame draws, in order (parents under children, siblings in order), built from the
// active objects of the given roots. The backend draws it; tests and automation inspect it.
class DrawList {
  public:
    static DrawList Build(const std::vector<ScreenObject*>& roots);
    // What the object would draw were it shown now, inactive itself or not (its inactive children
    // stay out), for making its pictures ahead: fades and zero scales are left out, and it is
    // placed as if its parent were the canvas.
    static DrawList BuildAsShown(const ScreenObject& object);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    bool operator==(const DrawList&) const = default;

    // Where a command may put pixels on the canvas.
    using BoundsFunction = std::function<Rect(const DrawCommand&)>;

    // Adds to damage the canvas area a redraw must cover to turn `before` into this list: the
    // bounds of every command that changed (old and new), appeared or went away. False when
    // clipping or the drawing order of what stayed changed: then the whole frame must be drawn.
    // A backend that knows where its text lands passes tighter bounds than Bounds.
    bool ChangedAreas(const DrawList& before, DamageRegion& damage,
                      const BoundsFunction& bounds = &DrawList::Bounds) const;
    // Where a command may put pixels on the canvas: its rect with shadow, outline and, for text,
    // room for glyphs that overhang their box.
    static Rect Bounds(const DrawCommand& cmd);
    // Whether a partial redraw must take all of the command or none: a rotated copy, or scaled
    // glyphs, sample their textures differently when cut (a scaled shape or icon does not: the
    // backend draws it from a copy stretched whole).
    static bool KeptWhole(const DrawCommand& cmd);

  private:
    void Visit(const ScreenObject& object, const Affine& parentTransform, float alpha, const Rect* clip);
    std::vector<DrawCommand> commands_;
    const ScreenObject* shown_ = nullptr;  // BuildAsShown's object
};

}  // namespace crostic
