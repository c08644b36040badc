/*
 * Finds a widget's rectangle on its owner, or null once the widget is destroyed.
 */
#include "engine/ui/Widget.h"

#include "engine/base/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Widget::GetRectTransform() const {
    return IsDestroyed() ? nullptr : Owner().GetComponent<RectTransform>();
}

} // namespace engine
