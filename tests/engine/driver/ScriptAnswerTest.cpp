// Windows answered while a script waits ("on shown ... tap ..."), and counts of the items a list shows.
#include "engine/app/App.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Opens the window on the frames listed and stops time, as a level-up would, and writes "done" into the
// status at frame `doneAt`.
class TestPopper final : public Component {
public:
    // Keeps handles to the window and the status without owning them. The frames are absolute
    // engine frame counts, not offsets from the moment the component is added.
    TestPopper(GameObject& window, Text& status, std::vector<std::uint64_t> opensAt, std::uint64_t doneAt)
        : _window(&window), _status(&status), _opensAt(std::move(opensAt)), _doneAt(doneAt) {}
    // Compares frame counts rather than time, because frames go on while the scale is 0 and "done"
    // must still come with the window open. The two checks are independent, so one frame may both
    // open the window and finish.
    void Update() override {
        const std::uint64_t frame = GetEngine().GetTime().FrameCount();
        if (std::find(_opensAt.begin(), _opensAt.end(), frame) != _opensAt.end()) {
            _window.Get()->SetActive(true);
            GetEngine().GetTime().SetScale(0);
        }
        if (frame == _doneAt)
            _status.Get()->SetText("done");
    }
    std::string TypeName() const override { return "TestPopper"; }

private:
    // Both objects belong to the scene; the component only refers to them.
    Handle<GameObject> _window;
    Handle<Text> _status;
    std::vector<std::uint64_t> _opensAt;
    std::uint64_t _doneAt;
};

// A page with a status text and a button under a full-screen window; the window's "btn_ok" closes it and
// lets time run again (each close noted), its "btn_stay" does nothing. A second list shows two of its three
// items.
class AnswerScreen {
public:
    // Build order matters: the window comes after the page and so lies over it, with an Image that
    // takes the hits meant for btn_under.
    AnswerScreen() : driver(f.engine) {
        f.engine.AddSystem<App>(FramePhase::Present, std::filesystem::path("."));
        page = &f.Box("page", {0, 0, 1080, 1920});
        status = &f.Box("status", *page, {0, 1700, 500, 100}).AddComponent<Text>();
        status->SetText("waiting");
        GameObject& under = f.Box("btn_under", *page, {0, 0, 300, 200});
        under.AddComponent<Image>();
        under.AddComponent<Button>();
        GameObject& list = f.Box("list", *page, {0, 400, 1080, 600});
        // The three items share one name on purpose, so a single path matches several objects. The
        // first is hidden, so a count of shown items gives 2 where a count of all would give 3.
        for (bool active : {false, true, true}) {
            GameObject& item = f.Box("item", list, {0, 0, 300, 200});
            f.Box("mark", item, {0, 0, 50, 50});
            item.SetActive(active);
        }
        window = &f.Box("win", {0, 0, 1080, 1920});
        window->AddComponent<Image>();
        GameObject& ok = f.Box("btn_ok", *window, {400, 800, 300, 200});
        ok.AddComponent<Image>();
        // Undoes both things the popper did: the window is hidden and the scale goes from 0 back
        // to 1. The listener captures this, so the screen must stay where it was built.
        ok.AddComponent<Button>().AddListener([this] {
            ++closes;
            window->SetActive(false);
            f.engine.GetTime().SetScale(1);
        });
        // A working button without a listener: tapping it succeeds, yet the window stays open,
        // which is a different failure from a tap that cannot be made.
        GameObject& stay = f.Box("btn_stay", *window, {400, 400, 300, 200});
        stay.AddComponent<Image>();
        stay.AddComponent<Button>();
        window->SetActive(false);
    }

    // The popper sits on the page rather than on the window, so it runs while the window is
    // hidden. The default end at frame 30 leaves room for openings at frames 5 and 12 to be
    // answered first.
    void Pops(std::vector<std::uint64_t> opensAt, std::uint64_t doneAt = 30) {
        page->AddComponent<TestPopper>(*window, *status, std::move(opensAt), doneAt);
    }

    // Clears the message first, since several tests run many scripts on one screen and compare the
    // error after each.
    bool Run(const std::string& script) {
        error.clear();
        return RunScriptText(f.engine, script, "s.txt", error);
    }

    test::UiFixture f;
    UiDriver driver;
    GameObject* page = nullptr;
    GameObject* window = nullptr;
    Text* status = nullptr;
    // Counts taps that reached btn_ok, so a window answered twice differs from one answered once,
    // though both end hidden.
    int closes = 0;
    std::string error;
};

// The closing newline lets a test append further lines to this script.
constexpr const char* kAnswerOk = "on shown win tap win/btn_ok\n"
                                  "until text page/status done\n";

TEST(ScriptAnswerTest, WaitsBeforeTheUntilAnswerToo) {
    const char* scripts[] = {"on shown win tap win/btn_ok\nwait 20\nexpect hidden win\nuntil hidden win",
                             "on shown win tap win/btn_ok\nseconds 0.3\nexpect hidden win\nuntil hidden win"};
    for (const char* script : scripts) {
        // A new screen for each script, because the popper's frames count from the engine's start
        // and closes must begin at 0.
        AnswerScreen s;
        s.Pops({5});
        EXPECT_TRUE(s.Run(script)) << script << ": " << s.error;
        EXPECT_EQ(s.closes, 1) << script;
    }
}

TEST(ScriptAnswerTest, AWindowIsAnsweredEachTimeItComesWhileTheUntilWaits) {
    struct Case {
        const char* name;
        bool openAtStart;
        std::vector<std::uint64_t> opensAt;
        int closes;
    };
    // An answer that is never needed is no error, and one that was used stays ready for the next
    // opening. The last case has no opening frame at all: a window already shown when the script
    // starts is answered as well.
    const Case cases[] = {
        {"never shown", false, {}, 0},
        {"shown once", false, {5}, 1},
        {"shown twice", false, {5, 12}, 2},
        {"shown before the until", true, {}, 1},
    };
    for (const Case& c : cases) {
        AnswerScreen s;
        s.window->SetActive(c.openAtStart);
        s.Pops(c.opensAt);
        EXPECT_TRUE(s.Run(kAnswerOk)) << c.name << ": " << s.error;
        EXPECT_EQ(s.closes, c.closes) << c.name;
        EXPECT_FALSE(s.window->ActiveSelf()) << c.name;
    }
}

TEST(ScriptAnswerTest, TheAnswerEndsWithTheUntilItServes) {
    AnswerScreen s;
    // The until ends at frame 10, after the opening at frame 5 was answered. The 40 frames waited
    // after it run past the second opening at frame 40, and with no answer left in force the
    // window stays shown.
    s.Pops({5, 40}, 10);
    EXPECT_TRUE(s.Run(std::string(kAnswerOk) + "wait 40\n"
                                               "expect shown win\n"))
        << s.error;
    EXPECT_EQ(s.closes, 1);
}

TEST(ScriptAnswerTest, AnAnswerThatCannotBeDoneOrLeavesTheWindowStopsTheRunAtItsLine) {
    // The error carries the line of the "on", not of the until that was waiting. The first two
    // taps cannot be made, so the message also gives the waiting line and the cause; the third tap
    // works but leaves the window open.
    const std::pair<const char*, const char*> cases[] = {
        {"on shown win tap page/btn_under\nuntil text page/status done",
         "s.txt:1: answering 'win' while line 2 waited: 'page/btn_under' is covered by 'Canvas/win'"},
        {"on shown win tap win/btn_none\nuntil text page/status done",
         "s.txt:1: answering 'win' while line 2 waited: no object at 'win/btn_none'"},
        {"on shown win tap win/btn_stay\nuntil text page/status done",
         "s.txt:1: 'win' is still shown after its answer"},
    };
    for (const auto& [script, message] : cases) {
        AnswerScreen s;
        s.Pops({5});
        EXPECT_FALSE(s.Run(script)) << script;
        EXPECT_EQ(s.error, message);
    }
}

TEST(ScriptAnswerTest, CountsTakeTheShownItemsAndKeepThem) {
    AnswerScreen s;
    // A double slash matches at any depth, and a mark inside the hidden item is left out with it.
    // The kept count is read back with =ITEMS, and a last name that matches nothing counts 0.
    EXPECT_TRUE(s.Run("expect count page/list/item 2\n"
                      "expect count page/list//mark 2\n"
                      "expect count item 2\n"
                      "keep ITEMS count page//item\n"
                      "expect count page//item =ITEMS\n"
                      "expect count page/list/nothing 0\n"
                      "expect count nothing 0\n"))
        << s.error;
    // Only the last name may be missing: a missing parent is an error instead of a count of 0, so
    // a mistyped path cannot pass as an empty list. An index would pick one object, which leaves
    // nothing to count.
    const std::pair<const char*, const char*> cases[] = {
        {"expect count page/list/item 3", "s.txt:1: expected count: 'page/list/item' counts 2"},
        {"expect count page/list/item[0] 1",
         "s.txt:1: a count takes a path whose last name has no index, not 'page/list/item[0]'"},
        {"expect count page/nothing/item 0", "s.txt:1: no object at 'page/nothing'"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_FALSE(s.Run(script)) << script;
        EXPECT_EQ(s.error, message);
    }
    // Below a hidden page its list still counts what it would show; a name alone counts what is shown.
    s.page->SetActive(false);
    EXPECT_TRUE(s.Run("expect count page/list/item 2\nexpect count item 0\n")) << s.error;
}

TEST(ScriptAnswerTest, BadAnswerAndCountLinesAreRefusedBeforeAnythingRuns) {
    // One screen serves all the cases, since a refused script changes nothing that the next could
    // notice.
    AnswerScreen s;
    // The last case begins with a valid wait, so the frame count of 0 checked at the end shows
    // that even good lines before a bad one do not run.
    const std::pair<const char*, const char*> cases[] = {
        {"on shown win tap win/btn_ok\nwait 3",
         "s.txt:1: an 'on' line answers while the next until waits, and "
         "no until follows it"},
        {"on hidden win tap win/btn_ok\nuntil hidden win",
         "s.txt:1: usage: on shown <name path> tap <name path> [<name path> ...]"},
        {"on shown win tap\nuntil hidden win",
         "s.txt:1: usage: on shown <name path> tap <name path> [<name path> ...]"},
        {"on shown win tap 10 20\nuntil hidden win",
         "s.txt:1: usage: on shown <name path> tap <name path> [<name path> ...]"},
        {"wait 1\nexpect count page/list/item two", "s.txt:2: 'two' is not a whole number or =<sum>"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_FALSE(s.Run(script)) << script;
        EXPECT_EQ(s.error, message);
    }
    EXPECT_EQ(s.f.engine.GetTime().FrameCount(), 0u) << "nothing ran";
}

} // namespace
} // namespace engine
