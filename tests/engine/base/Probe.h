/*
 * Lets a test check lifecycle order across objects: probes given one journal from NewJournal
 * append to the same list, so entries stand in the order the hooks ran.
 */
#pragma once

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Records its hooks as "<object>.<Hook>" into a shared journal and runs optional actions in them.
class Probe : public Component {
public:
    explicit Probe(std::shared_ptr<std::vector<std::string>> journal, int order = 0)
        : _journal(std::move(journal)), _order(order) {}

    // The actions may stay empty, in which case the hook only writes its note.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onDestroy;
    int UpdateOrder() const override { return _order; }
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        // The note goes in before the action, so hooks the action sets off in other probes are
        // journaled after this one.
        Note("Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }

private:
    // An Update on an object named "A" adds "A.Update"; the journal must not be null.
    void Note(const char* hook) { _journal->push_back(Owner().Name() + "." + hook); }
    std::shared_ptr<std::vector<std::string>> _journal;
    int _order;
};

inline std::shared_ptr<std::vector<std::string>> NewJournal() {
    return std::make_shared<std::vector<std::string>>();
}

} // namespace engine::test
