#include "scenes/KeyFace.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"

namespace crostic {

void KeyFace::LateUpdate() {
    const Button* button = Object().GetComponent<Button>();
    if (Image* face = Object().GetComponent<Image>(); face != nullptr && button != nullptr) {
        SceneChanges::Set(face->color.a, button->Interactable() ? 1.0f : 0.5f);
    }
}

}  // namespace crostic
