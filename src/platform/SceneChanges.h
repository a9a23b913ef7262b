#pragma once

#include <cstdint>

namespace crostic {

// A count raised by every write that can change what a frame lays out or draws: a transform, the
// activity or culling of an object, the tree, a component added, a text, a tween or routine that
// stepped, an input event, a behaviour that ran without promising to report its writes. A frame
// that finds the count where the last layout or draw list left it has nothing new to lay out or
// draw, and skips that work. One count serves every runtime of the process: a raise it did not
// need costs only a skipped skip.
class SceneChanges {
  public:
    static std::uint64_t Count() { return count_; }
    static void Mark() { ++count_; }
    // Writes a plain field of a look, counted only when its value changes.
    template <typename T>
    static void Set(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            Mark();
        }
    }

  private:
    static inline std::uint64_t count_ = 1;
};

}  // namespace crostic
