#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/ScreenObject.h"

namespace crostic {

// A test object with an image placed at a canvas rect (lower-left corner and size, y up).
inline ScreenObject& CanvasBox(ScreenObject& parent, const std::string& name, Rect r) {
    ScreenObject& o = parent.CreateChild(name);
    o.Transform().anchorMin = o.Transform().anchorMax = {0, 0};
    o.Transform().pivot = {0, 0};
    o.Transform().anchoredPosition = {r.x, r.y};
    o.Transform().sizeDelta = {r.width, r.height};
    o.AddComponent<Image>();
    return o;
}

// A scroll view's content: as wide as the view, hanging from its top edge, its height left to a
// layout that fits it.
inline ScreenObject& TopAnchoredContent(ScreenObject& view) {
    ScreenObject& content = view.CreateChild("Content");
    content.Transform().anchorMin = {0, 1};
    content.Transform().anchorMax = {1, 1};
    content.Transform().pivot = {0.5f, 1};
    content.Transform().sizeDelta = {0, 0};
    return content;
}

}  // namespace crostic
