#include "play/CellHandlerSet.h"

#include "platform/TextField.h"

namespace crostic {

void CellHandlerSet::Install(TextField& cell, std::function<void()> onSelect,
                             std::function<void()> onDeselect,
                             std::function<void(const std::u16string&)> onChanged) {
    const std::shared_ptr<Trackable*>& token = cell.Token();
    if (auto it = installed.find(token); it != installed.end()) {
        cell.onSelect.RemoveListener(it->second.select);
        cell.onDeselect.RemoveListener(it->second.deselect);
        cell.onValueChanged.RemoveListener(it->second.changed);
    }
    Handlers handlers;
    handlers.select = cell.onSelect.AddListener(std::move(onSelect));
    handlers.deselect = cell.onDeselect.AddListener(std::move(onDeselect));
    handlers.changed = cell.onValueChanged.AddListener(std::move(onChanged));
    installed[token] = handlers;
}

}  // namespace crostic
