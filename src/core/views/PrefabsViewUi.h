#pragma once

#include "core/views/UiBase.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace AOT::BaseUis {

// A list of items copied from one item template (T, a UiBase over the copy's view) under a parent. Lists
// are rebuilt from scratch (ClearList, then one Instance per model item), or refilled in place (the items
// kept refilled, then Instance for the missing ones or TrimList for the surplus).
template <class T> class PrefabsViewUi : public UiBase {
public:
    using Factory = std::function<std::unique_ptr<T>(Views::View& copy)>;

    // With hideChildrenViews every current child of the parent is deactivated (the template too, when it
    // lies under the parent), so no item shows before the first Instance.
    PrefabsViewUi(Views::View* prefab, engine::GameObject* parent, bool hideChildrenViews, bool display,
                  std::string_view className = "PrefabsViewUi")
        : UiBase(prefab, display, className), Prefab(prefab), ParenTransform(parent) {
        if (!parent)
            throw std::invalid_argument(std::string(className) + ": parent = null!");
        if (hideChildrenViews)
            for (engine::GameObject* child : parent->Children())
                child->SetActive(false);
    }

    // Copies the template under the parent, activates the copy, wraps it and appends the item.
    T& Instance(const Factory& func) {
        return Instance([this]() -> Views::View& { return MakeCopy(); }, func);
    }
    T& Instance(const std::function<Views::View&()>& onCreateView, const Factory& func) {
        Views::View& copy = onCreateView();
        std::unique_ptr<T> item = func(copy);
        if (!item)
            throw std::logic_error("PrefabsViewUi: the item factory made nothing");
        _list.push_back(std::move(item));
        return *_list.back();
    }

    // onRemove(item) for every item in list order, then the list is empty.
    void ClearList(const std::function<void(T&)>& onRemove) {
        std::vector<std::unique_ptr<T>> items;
        items.swap(_list);
        for (auto& item : items)
            onRemove(*item);
    }

    // onRemove(item) for the items from index `keep` on, in list order; the first `keep` stay.
    void TrimList(std::size_t keep, const std::function<void(T&)>& onRemove) {
        if (keep >= _list.size())
            return;
        std::vector<std::unique_ptr<T>> items(
            std::make_move_iterator(_list.begin() + static_cast<std::ptrdiff_t>(keep)),
            std::make_move_iterator(_list.end()));
        _list.resize(keep);
        for (auto& item : items)
            onRemove(*item);
    }

    const std::vector<std::unique_ptr<T>>& List() const { return _list; }

    engine::Handle<Views::View> Prefab;
    engine::Handle<engine::GameObject> ParenTransform;

private:
    Views::View& MakeCopy() {
        Views::View* prefab = Prefab.Get();
        engine::GameObject* parent = ParenTransform.Get();
        if (!prefab || !parent)
            throw std::logic_error("PrefabsViewUi: the item template or the parent was destroyed");
        engine::GameObject& copy = parent->GetScene().Instantiate(prefab->Owner(), parent);
        copy.SetActive(true);
        auto* view = copy.GetComponent<Views::View>();
        if (!view)
            throw std::logic_error("PrefabsViewUi: the item copy has no View");
        return *view;
    }

    std::vector<std::unique_ptr<T>> _list;
};

} // namespace AOT::BaseUis
