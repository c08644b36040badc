#pragma once

#include "core/views/ListViewUi.h"

#include <functional>
#include <memory>

// The unlock window's candidates: three independent draws from the run's unlock list (a tech may come more
// than once), each with its unlock button.
class View_TecField final : public AOT::BaseUis::UiBase {
public:
    class TecPrefab;

    View_TecField(AOT::Views::IView* view, bool display);
    ~View_TecField() override;

    // Every candidate destroyed, then up to three drawn; a draw that finds nothing left makes none. Each
    // candidate's button runs closeWin, then the unlock. Returns the number made.
    int SetTecList(std::function<void()> closeWin);
    const std::vector<std::unique_ptr<TecPrefab>>& Items() const;

private:
    std::unique_ptr<AOT::BaseUis::ListViewUi<TecPrefab>> tecList;
};
