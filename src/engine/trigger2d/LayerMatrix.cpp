/*
 * Builds and edits the table of reporting layer pairs, a row of bits per layer, with Set writing
 * both directions to keep it symmetric.
 */
#include "engine/trigger2d/LayerMatrix.h"

#include "engine/util/NumberText.h"

#include <stdexcept>
#include <string>

namespace engine {

LayerMatrix LayerMatrix::All() {
    LayerMatrix m;
    m._rows.fill(Layers::AllLayers);
    return m;
}

LayerMatrix LayerMatrix::None() {
    return LayerMatrix{};
}

void LayerMatrix::Set(int a, int b, bool reports) {
    // Both layers are checked before either row changes, so a throw leaves the table untouched.
    for (int layer : {a, b})
        if (layer < 0 || layer >= Layers::Count)
            throw std::out_of_range("layer " + FormatInt(layer) + " is outside 0.." +
                                    FormatInt(Layers::Count - 1));
    if (reports) {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

} // namespace engine
