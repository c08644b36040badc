#pragma once

#include "engine/base/Handle.h"
#include "ui/war/View_TecField.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

// One unlock candidate: the tech's title and description, and its unlock button (the close callback first,
// then the click and the unlock).
class View_TecField::TecPrefab final : public AOT::BaseUis::UiBase {
public:
    // display false binds without showing (the template's own check).
    TecPrefab(AOT::Views::IView* view, std::function<void()> closeWin, bool display);

    // Fills from the tech's table row (std::out_of_range when missing) and adds the unlock listener.
    void SetTecPrefab(int tecId);
    static void UnlockTec(int tecId);

    int TecId() const { return _tecId; }

private:
    int _tecId = -1;
    engine::Handle<engine::Text> text_title;
    engine::Handle<engine::Text> text_info;
    engine::Handle<engine::Button> btn_unLock;
};
