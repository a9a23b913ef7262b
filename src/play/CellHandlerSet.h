#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace crostic {

class TextField;
class Trackable;

// The select, deselect and text-changed listeners a board puts on its cells. A cell set up
// again (a pooled one, a rebuilt board) trades its old listeners for the new ones instead of
// gathering more; Clear forgets every cell, for a board whose cells are on their way out.
class CellHandlerSet {
  public:
    void Install(TextField& cell, std::function<void()> onSelect, std::function<void()> onDeselect,
                 std::function<void(const std::u16string&)> onChanged);
    void Clear() { installed.clear(); }

  private:
    struct Handlers {
        int select = 0;
        int deselect = 0;
        int changed = 0;
    };
    // Keyed by the cell's lifetime token, not its address: a cell that is gone is never taken
    // for a new one built at the same place.
    std::map<std::shared_ptr<Trackable*>, Handlers, std::owner_less<>> installed;
};

}  // namespace crostic
