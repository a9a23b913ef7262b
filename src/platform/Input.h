#pragma once

#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace crostic {

enum class Key { Back, Left, Right, Up, Down, Enter, Backspace };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;  // canvas pixels, y up
    int pointerId = 0;
};

// What the player did this frame, as the platform reported it: pointer events (dispatched by the
// event system), keys pressed and text typed. Behaviours poll it in Update.
class Input {
  public:
    void QueuePointer(const PointerEvent& event) { pendingPointers_.push_back(event); }
    void QueueKey(Key key) { pendingKeys_.push_back(key); }
    void QueueText(const std::u16string& text) { pendingText_ += text; }

    // Nothing while the keys are held by a layer over the scenes; no back key while a panel takes it.
    bool GetKeyDown(Key key) const;
    // Characters typed on a physical keyboard this frame; none while the keys are held.
    const std::u16string& TypedText() const;

    // A full-screen layer over every scene (an ad) takes the keys and typed text while it is up,
    // so the scene under it reacts to none of them; the layer reads the keys with HeldKeyDown. A
    // hold starts at once and ends with the next frame's events, so the key that closed the layer
    // reaches nothing else.
    void HoldKeys(bool held);
    bool KeysHeld() const { return held_; }
    bool HeldKeyDown(Key key) const;
    const std::vector<PointerEvent>& PointerEvents() const { return pointers_; }

    // A panel open over a scene (a sheet, a card, a book) takes the back key while it is up, so
    // that back closes the topmost one first and reaches the scene only when none is open. Takers
    // stack in the order they were shown; BackKeyDown(owner) is the back key for the topmost one
    // alone. As with the hold, who is topmost is settled at the frame's start, so the press that
    // closes a panel reaches nothing under it. Owners are only compared, never followed.
    void TakeBack(const void* owner);
    void ReleaseBack(const void* owner);
    bool BackKeyDown(const void* owner) const;

    // Makes the queued events this frame's events.
    void BeginFrame();

  private:
    std::vector<PointerEvent> pendingPointers_, pointers_;
    std::vector<Key> pendingKeys_, keys_;
    std::u16string pendingText_, text_;
    std::vector<const void*> backTakers_;
    const void* backOwner_ = nullptr;  // the topmost taker as this frame began
    bool held_ = false;
    bool releaseHold_ = false;
};

}  // namespace crostic
