#pragma once

#include "platform/Ref.h"
#include "platform/TextField.h"

namespace crostic {

// A weak handle to a board cell's entry field that reads as the field itself: it turns into the
// field while the field lives and into null once it is gone, so a board's lists of cells keep no
// pointer to a screen object from one frame to the next.
class CellField {
  public:
    CellField() = default;
    CellField(std::nullptr_t) {}
    CellField(TextField* field) : ref_(field) {}

    TextField* Get() const { return ref_.Get(); }
    operator TextField*() const { return ref_.Get(); }
    TextField* operator->() const { return ref_.operator->(); }

  private:
    Ref<TextField> ref_;
};

}  // namespace crostic
