#pragma once

#include "engine/base/Component.h"

namespace engine {

class RectTransform;

// A component of the widget tree that can take the pointer. The top-most active widget whose
// blocksPointer is set takes a press under it, and nothing beneath it is hit.
class Widget : public Component {
public:
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    // The object's RectTransform; nullptr when it has none.
    RectTransform* GetRectTransform() const;

protected:
    explicit Widget(bool blocksPointer) : _blocksPointer(blocksPointer) {}
    Widget(const Widget&) = default;

private:
    bool _blocksPointer;
};

} // namespace engine
