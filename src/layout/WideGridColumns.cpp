#include "layout/WideGridColumns.h"

#include "platform/GridLayout.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"

namespace crostic {

void WideGridColumns::Follow() {
    if (GridLayout* grid = Object().GetComponent<GridLayout>()) {
        SceneChanges::Set(grid->columns, Runtime::Instance().WideCanvas() ? wide : tall);
    }
}

}  // namespace crostic
