/*
 * Lets tests see which trigger events arrived and in what order: logs given the same journal
 * append to one list.
 */
#pragma once

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/Collider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

using ContactJournal = std::shared_ptr<std::vector<std::string>>;

// Records "<receiver object> enter|exit <other shape's object>" and runs optional actions.
class ContactLog : public Component {
public:
    explicit ContactLog(ContactJournal journal) : _journal(std::move(journal)) {}

    // Both actions are optional and run after the line is written, so events they set off are
    // recorded behind their cause.
    std::function<void(ContactLog&, Collider&)> onEnter;
    std::function<void(ContactLog&, Collider&)> onExit;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    void OnTriggerEnter(Collider& other) override {
        _journal->push_back(Owner().Name() + " enter " + other.Owner().Name());
        if (onEnter)
            onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        _journal->push_back(Owner().Name() + " exit " + other.Owner().Name());
        if (onExit)
            onExit(*this, other);
    }

private:
    // Must not be null, as the handlers use it unchecked. Sharing it keeps the list alive for the
    // test after the component is gone.
    ContactJournal _journal;
};

inline ContactJournal NewContactJournal() {
    return std::make_shared<std::vector<std::string>>();
}

} // namespace engine::test
