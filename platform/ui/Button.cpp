/*
 * Raises onClick for a click; a refused click goes no further.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
