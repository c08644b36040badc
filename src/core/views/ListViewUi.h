#pragma once

#include "core/views/PrefabsViewUi.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <string_view>

namespace AOT::BaseUis {

// A PrefabsViewUi whose template is the view's child prefabName and whose parent is the content area of the
// scroll view named scrollRectName.
template <class T> class ListViewUi : public PrefabsViewUi<T> {
public:
    ListViewUi(Views::IView* v, std::string_view prefabName, std::string_view scrollRectName,
               bool hideChildrenViews, bool display)
        : PrefabsViewUi<T>(&Require(v).template Get<Views::View>(prefabName),
                           ContentOf(Require(v), scrollRectName), hideChildrenViews, display, "ListViewUi") {}

private:
    static Views::IView& Require(Views::IView* v) {
        if (!v)
            throw std::invalid_argument("ListViewUi: view = null!");
        return *v;
    }
    static engine::GameObject* ContentOf(Views::IView& v, std::string_view scrollRectName) {
        engine::RectTransform* content = v.Get<engine::ScrollView>(scrollRectName).Content();
        if (!content)
            throw std::logic_error("ListViewUi: the scroll view " + std::string(scrollRectName) +
                                   " has no content");
        return &content->Owner();
    }
};

} // namespace AOT::BaseUis
