/*
 * Checks a font size before storing it, so throwing changes nothing.
 */
#include "engine/ui/Text.h"

#include <stdexcept>

namespace engine {

void Text::SetFontSize(int size) {
    if (size < 1)
        throw std::invalid_argument("a font size must be at least 1");
    _fontSize = size;
}

} // namespace engine
