/*
 * Checks the event bus with handlers that append to a vector, so that the order and number of
 * calls can be compared. A send runs its handlers before it returns, in registration order, and a
 * handler registered twice runs twice. Registration returns a key that removes that one entry,
 * while a handler bound to a lifetime token stops when that lifetime ends. An exception thrown by
 * a handler passes through the send to its caller.
 */
#include "core/messaging/MessagingManager.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace AOT::Core::Systems::Messaging {
namespace {

using AOT::Utls::ObjectBag;

TEST(MessagingManager, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    MessagingManager bus;
    std::vector<int> calls;
    auto first = [&](const ObjectBag&) { calls.push_back(1); };
    bus.RegEvent("Stage_Start", first);
    bus.RegEvent("Stage_Start", [&](const ObjectBag&) { calls.push_back(2); });
    bus.RegEvent("Stage_Start", first);
    // Listens to another name; a 9 in the result would mean that the send had crossed over to it.
    bus.RegEvent("War_Win", [&](const ObjectBag&) { calls.push_back(9); });
    bus.Send("Stage_Start", "");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(MessagingManager, ManyRegistrationsKeepTheirOrder) {
    MessagingManager bus;
    std::vector<int> calls;
    // A long list exposes an order that holds for a few entries but not for many, as an unstable
    // sort could produce.
    for (int i = 0; i < 1000; ++i)
        bus.RegEvent("showTips", [&calls, i](const ObjectBag&) { calls.push_back(i); });
    bus.Send("showTips", "0");
    // Ends the test on a wrong count, since the loop below indexes up to 999.
    ASSERT_EQ(calls.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(calls[i], i);
}

TEST(MessagingManager, EachHandlerGetsTheBagOfTheSentArguments) {
    MessagingManager bus;
    std::vector<std::string> data;
    std::vector<std::size_t> sizes;
    bus.RegEvent("Stage_UpGrade", [&](const ObjectBag& bag) {
        data.push_back(bag.Data());
        sizes.push_back(bag.Bag().size());
    });
    bus.SendEvent("Stage_UpGrade", 3, "a");
    bus.SendEvent("Stage_UpGrade");
    bus.SendEvent("Stage_UpGrade", std::string("  "));
    bus.SendEvent("Stage_UpGrade", true);
    const std::string sep(ObjectBag::kSerializeSeparator);
    // Two arguments are joined by the separator and split again into two elements. The text of two
    // blanks arrives unchanged as data but counts as empty, so it has no elements, just like a
    // send without arguments. The boolean arrives as "1".
    EXPECT_EQ(data, (std::vector<std::string>{"3" + sep + "a", "", "  ", "1"}));
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 0, 0, 1}));
}

// What a send calls when its handlers change the registrations while it runs.
TEST(MessagingManager, ChangesDuringASendFollowTheSnapshotRules) {
    // In the cases below an added handler waits for the next send, while removing a later handler
    // already counts in the running one: taking out handler 2 gives 1, 3 on the first send.
    struct Case {
        const char* name;
        std::vector<int> firstSend;
        std::vector<int> secondSend;
    };
    // Handlers 1, 2, 3 are registered in that order; handler 1 does the case's action on the first send only.
    const Case cases[] = {
        {"adds a handler", {1, 2, 3}, {1, 2, 3, 4}},
        {"removes itself", {1, 2, 3}, {2, 3}},
        {"removes a later handler", {1, 3}, {1, 3}},
        {"nested send", {1, 1, 2, 3, 2, 3}, {1, 2, 3}},
    };
    // The nested case runs like this: handler 1 logs 1 and sends again, the inner send logs 1, 2,
    // 3, and then the outer one goes on with 2, 3. Together that makes 1, 1, 2, 3, 2, 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string action = c.name;
        MessagingManager bus;
        std::vector<int> calls;
        bool acted = false;
        // Indexed by handler number and captured by reference, because keys[2] receives its value
        // only after handler 1 has been registered.
        EventKey keys[4];
        keys[1] = bus.RegEvent("Ev", [&](const ObjectBag&) {
            calls.push_back(1);
            if (acted)
                return;
            // Set before the action is taken: the nested send enters this handler again and would
            // otherwise recurse without end.
            acted = true;
            if (action == "adds a handler")
                bus.RegEvent("Ev", [&](const ObjectBag&) { calls.push_back(4); });
            else if (action == "removes itself")
                EXPECT_TRUE(bus.RemoveEvent(keys[1]));
            else if (action == "removes a later handler")
                EXPECT_TRUE(bus.RemoveEvent(keys[2]));
            else if (action == "nested send")
                bus.Send("Ev", "");
        });
        keys[2] = bus.RegEvent("Ev", [&](const ObjectBag&) { calls.push_back(2); });
        keys[3] = bus.RegEvent("Ev", [&](const ObjectBag&) { calls.push_back(3); });
        bus.Send("Ev", "");
        EXPECT_EQ(calls, c.firstSend);
        calls.clear();
        bus.Send("Ev", "");
        EXPECT_EQ(calls, c.secondSend);
    }
}

TEST(MessagingManager, AHandlerExceptionReachesTheSenderAndSkipsTheRest) {
    MessagingManager bus;
    std::vector<int> calls;
    bus.RegEvent("Battle_Win", [&](const ObjectBag&) { calls.push_back(1); });
    bus.RegEvent("Battle_Win", [&](const ObjectBag& bag) {
        calls.push_back(2);
        bag.GetInt(0); // the empty payload has no element 0
    });
    bus.RegEvent("Battle_Win", [&](const ObjectBag&) { calls.push_back(3); });
    EXPECT_THROW(bus.Send("Battle_Win", ""), std::out_of_range);
    // Handler 2 records its call before its read fails, so the list shows that it was entered and
    // that handler 3 was never reached.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(MessagingManager, OwnerBoundHandlersStopWithTheirOwner) {
    MessagingManager bus;
    std::vector<int> calls;
    // Held in an optional so that the test can destroy the source halfway through, while the
    // pooled one stays alive and only moves on to a new life.
    std::optional<engine::LifetimeSource> destroyed(std::in_place);
    engine::LifetimeSource pooled;
    bus.RegEvent("Ev", destroyed->Token(), [&](const ObjectBag&) { calls.push_back(1); });
    bus.RegEvent("Ev", pooled.Token(), [&](const ObjectBag&) { calls.push_back(2); });
    bus.RegEvent("Ev", [&](const ObjectBag&) { calls.push_back(3); });
    bus.Send("Ev", "");
    destroyed.reset();
    pooled.Bump(); // back in the pool: a new life must not receive the old life's events
    bus.Send("Ev", "");
    // The first send gives 1, 2, 3. After the reset and the bump, only the handler without an
    // owner answers, which adds the last 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 3}));
}

TEST(MessagingManager, WarnsOnlyForANameThatNeverHadAHandler) {
    MessagingManager bus;
    auto capture = engine::LogCapture::Start();
    bus.Send("ControlWand_DropObj", "17");
    // Registering and then removing leaves a name that is known but has no handler. Sending it
    // must stay silent, so the one warning expected below belongs to the first send.
    const EventKey key = bus.RegEvent("Tomb_PickUp", [](const ObjectBag&) {});
    EXPECT_TRUE(bus.RemoveEvent(key));
    EXPECT_FALSE(bus.RemoveEvent(key));
    bus.Send("Tomb_PickUp", "");
    capture->Stop();
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_EQ(capture->Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture->Lines()[0].text, "ControlWand_DropObj 没有注册事件!");
}

} // namespace
} // namespace AOT::Core::Systems::Messaging
