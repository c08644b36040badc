// When a unit's replaced state goes: at once, or, when it is the one running, as its update returns.
#include "battle/states/ActivityStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs its update, what it does after the update's action (reading itself), and its end.
class LoggedState final : public IActivityState {
public:
    LoggedState(std::string name, Log& log, std::function<void()> action = {})
        : _name(std::move(name)), _log(log), _action(std::move(action)) {}
    ~LoggedState() override { _log.push_back("~" + _name); }
    CombatUnitState Type() const override { return CombatUnitState::Idle; }
    void StateUpdate() override {
        _log.push_back(_name);
        if (_action)
            _action();
        _log.push_back(_name + " after");
    }

private:
    std::string _name;
    Log& _log;
    std::function<void()> _action;
};

struct Case {
    const char* name;
    // Sets the first machine's state (and whatever else) and runs; returns nothing, logs into the log.
    std::function<void(std::unique_ptr<ActivityStateMachine>&, ActivityStateMachine&, Log&)> run;
    Log expected;
};

class ActivityStateMachineCases : public ::testing::TestWithParam<Case> {};

TEST_P(ActivityStateMachineCases, AReplacedStateGoesAtOnceUnlessItIsTheOneRunning) {
    Log log;
    auto machine = std::make_unique<ActivityStateMachine>();
    ActivityStateMachine other;
    GetParam().run(machine, other, log);
    machine.reset();
    other.SetState(nullptr);
    EXPECT_EQ(log, GetParam().expected);
}

std::unique_ptr<IActivityState> State(const char* name, Log& log, std::function<void()> action = {}) {
    return std::make_unique<LoggedState>(name, log, std::move(action));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityStateMachineCases,
    ::testing::Values(Case{"OutsideAnUpdate",
                           [](auto& m, auto&, Log& log) {
                               m->SetState(State("A", log));
                               m->SetState(State("B", log));
                               log.push_back("set");
                           },
                           {"~A", "set", "~B"}},
                      Case{"InItsOwnUpdate",
                           [](auto& m, auto&, Log& log) {
                               ActivityStateMachine* machine = m.get();
                               m->SetState(
                                   State("A", log, [machine, &log] { machine->SetState(State("B", log)); }));
                               m->StateUpdate();
                               m->StateUpdate();
                           },
                           {"A", "A after", "~A", "B", "B after", "~B"}},
                      Case{"TwiceInItsOwnUpdate",
                           [](auto& m, auto&, Log& log) {
                               ActivityStateMachine* machine = m.get();
                               m->SetState(State("A", log, [machine, &log] {
                                   machine->SetState(State("B", log));
                                   machine->SetState(State("C", log));
                               }));
                               m->StateUpdate();
                           },
                           {"A", "~B", "A after", "~A", "~C"}},
                      Case{"WithItsMachineDropped",
                           [](auto& m, auto&, Log& log) {
                               m->SetState(State("A", log, [&m] { m.reset(); }));
                               m->StateUpdate();
                               log.push_back(m ? "machine kept" : "machine gone");
                           },
                           {"A", "A after", "~A", "machine gone"}},
                      // The running state outlives the inner update that replaced it and goes with its own.
                      Case{"ByAnotherMachinesUpdate",
                           [](auto& m, auto& other, Log& log) {
                               ActivityStateMachine* machine = m.get();
                               other.SetState(
                                   State("C", log, [machine, &log] { machine->SetState(State("D", log)); }));
                               m->SetState(State("A", log, [&other] { other.StateUpdate(); }));
                               m->StateUpdate();
                           },
                           {"A", "C", "C after", "A after", "~A", "~D", "~C"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A state of the unit's own is only pointed at: entered again while current, replaced by an owned state
// inside its own update and entered back from that one's update, current when its machine goes inside its
// update: the machine never frees it (ASan would report the bad free) and frees the owned state as usual.
TEST(ActivityStateMachineUnitState, TheMachineNeverFreesAStateOfTheUnitsOwn) {
    Log log;
    auto machine = std::make_unique<ActivityStateMachine>();
    ActivityStateMachine* m = machine.get();
    IActivityState* self = nullptr;
    int runs = 0;
    LoggedState own("U", log, [&] {
        if (++runs == 1)
            m->SetState(State("B", log, [&] { m->SetState(*self); }));
        else
            machine.reset();
    });
    self = &own;
    machine->SetState(own);
    machine->SetState(own);
    machine->StateUpdate();
    machine->StateUpdate();
    EXPECT_EQ(machine->State(), &own);
    machine->StateUpdate();
    log.push_back(machine ? "machine kept" : "machine gone");
    EXPECT_EQ(log, (Log{"U", "U after", "B", "B after", "~B", "U", "U after", "machine gone"}));
}

} // namespace
