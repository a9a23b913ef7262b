#include "play/CellPool.h"

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "play/Cell.h"

namespace crostic {

void CellPool::Reset(ScreenObject& object) {
    if (TextField* field = object.GetComponent<TextField>()) {
        field->SetTextWithoutNotify(u"");
        field->SetInteractable(true);
        field->hideDeviceKeyboard = true;
    } else if (TextLabel* label = object.GetComponent<TextLabel>()) {
        label->SetText(u"");
    }
    if (Cell* view = object.GetComponent<Cell>()) {
        view->SetEnabled(true);
        if (ScreenObject* badge = view->IndexParent.Get()) {
            badge->SetActive(true);
        }
    }
}

void CellPool::DestroyAll(std::deque<Ref<ScreenObject>>& pool) {
    for (Ref<ScreenObject>& pooled : pool) {
        Runtime::Instance().Destroy(pooled.Get());
    }
    pool.clear();
}

}  // namespace crostic
