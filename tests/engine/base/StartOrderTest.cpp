#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Notes "<frame>:<object>" when it starts and runs the script's action for it.
class Starter : public Component {
public:
    Starter(std::vector<std::string>& journal, const int& frame) : _journal(journal), _frame(frame) {}
    std::function<void()> onStart;

protected:
    void Start() override {
        _journal.push_back(std::to_string(_frame) + ":" + Owner().Name());
        if (onStart)
            onStart();
    }

private:
    std::vector<std::string>& _journal;
    const int& _frame;
};

// Runs a small script of object changes and frames:
//   new a | new a off | new a disabled | new k in p    (an object with a Starter; off: inactive itself)
//   show a | hide a | enable a | disable a | destroy a | flush | tick
//   when a: cmd, cmd                                   (run by a's Start)
class StartScript {
public:
    std::vector<std::string> Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            Do(line);
        return _journal;
    }

private:
    void Do(const std::string& line) {
        if (line.rfind("when ", 0) == 0) {
            const auto colon = line.find(':');
            Starter& who = *_starters.at(line.substr(5, colon - 5));
            std::vector<std::string> actions;
            std::stringstream rest(line.substr(colon + 1));
            for (std::string action; std::getline(rest, action, ',');)
                actions.push_back(action.substr(action.find_first_not_of(' ')));
            who.onStart = [this, actions] {
                for (const std::string& action : actions)
                    Do(action);
            };
            return;
        }
        std::stringstream words(line);
        std::string verb, name, how, parent;
        words >> verb >> name >> how >> parent;
        if (verb == "tick") {
            ++_frame;
            _engine.Tick();
        } else if (verb == "flush") {
            _engine.FlushDestroyed();
        } else if (verb == "new") {
            GameObject* under = how == "in" ? _objects.at(parent) : nullptr;
            GameObject& o = _engine.ActiveScene().Create(name, under);
            if (how == "off")
                o.SetActive(false);
            Starter& s = o.AddComponent<Starter>(_journal, _frame);
            if (how == "disabled")
                s.SetEnabled(false);
            _objects[name] = &o;
            _starters[name] = &s;
        } else if (verb == "show" || verb == "hide") {
            _objects.at(name)->SetActive(verb == "show");
        } else if (verb == "enable" || verb == "disable") {
            _starters.at(name)->SetEnabled(verb == "enable");
        } else if (verb == "destroy") {
            _objects.at(name)->Destroy();
        } else {
            ADD_FAILURE() << "unknown step '" << line << "'";
        }
    }

    Engine _engine;
    int _frame = 0;
    std::vector<std::string> _journal;
    std::map<std::string, GameObject*> _objects;
    std::map<std::string, Starter*> _starters;
};

struct StartCase {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> starts; // "<frame>:<object>" in the order Start ran
};

// Start runs once, in creation order among the components that are active and enabled when the pass
// reaches them: one that waited inactive for frames keeps its creation place against newer ones, one
// activated by a Start hook starts in the same pass only when its place is still ahead, and one made during
// the pass waits for the next frame.
TEST(StartOrder, ActivationOrderTable) {
    const std::vector<StartCase> cases = {
        {"an old waiting one and a new one shown for the same frame start in creation order",
         {"new a off", "tick", "new b", "show a", "tick"},
         {"2:a", "2:b"}},
        {"a newer one active sooner starts first",
         {"new a off", "tick", "new b", "tick", "show a", "tick"},
         {"2:b", "3:a"}},
        {"an old waiting one behind the hook's place waits for the next frame",
         {"new a off", "new b", "when b: show a", "tick", "tick"},
         {"1:b", "2:a"}},
        {"an old waiting one ahead of the hook's place starts in the same pass",
         {"new a off", "new b off", "new c", "tick", "when a: show b", "show a", "tick"},
         {"1:c", "2:a", "2:b"}},
        {"shown and hidden again between frames: no start until shown for a frame",
         {"new a off", "tick", "show a", "hide a", "tick", "show a", "tick"},
         {"3:a"}},
        {"woken by a hook and hidden by a later hook before its place",
         {"new a off", "new b off", "new c off", "tick", "when a: show b", "when b: hide c", "show a",
          "show c", "tick", "tick", "show c", "tick"},
         {"2:a", "2:b", "4:c"}},
        {"a later active one hidden by an earlier hook does not start until shown",
         {"new a", "new b", "when a: hide b", "tick", "show b", "tick"},
         {"1:a", "2:b"}},
        {"a disabled component starts once enabled",
         {"new a disabled", "new b", "tick", "enable a", "tick"},
         {"1:b", "2:a"}},
        {"a child under an inactive parent starts after its parent, once the parent is shown",
         {"new p off", "new k in p", "new q", "tick", "show p", "tick"},
         {"1:q", "2:p", "2:k"}},
        {"a child's own flag keeps it waiting when its parent is shown",
         {"new p off", "new k in p", "hide k", "tick", "show p", "tick", "show k", "tick"},
         {"2:p", "3:k"}},
        {"made by a Start hook: waits for the next frame",
         {"new a", "when a: new b", "tick", "tick"},
         {"1:a", "2:b"}},
        {"destroyed while waiting, or right after being shown: never starts",
         {"new a off", "new b off", "new c", "tick", "destroy a", "show b", "destroy b", "tick", "new d",
          "tick"},
         {"1:c", "3:d"}},
        {"freed by a flush in an earlier hook of the same pass: skipped",
         {"new a off", "new b off", "new c off", "tick", "when a: destroy b, flush", "show a", "show b",
          "show c", "tick"},
         {"2:a", "2:c"}},
        {"hidden and shown again while it waits keeps its creation place",
         {"new a off", "new b off", "tick", "show b", "hide b", "show a", "show b", "tick"},
         {"2:a", "2:b"}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartScript script;
        EXPECT_EQ(script.Run(c.script), c.starts);
    }
}

} // namespace
} // namespace engine
