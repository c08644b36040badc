#include "platform/cdkey/CDKeyHandle.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/http/HttpClient.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"
#include "platform/cdkey/Activity.h"
#include "profile/controller/IProfileTransaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#if defined(HANWALL_HAS_HTTPLIB)
#include <httplib.h>
#endif

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The profile transaction reduced to a journal: the change step runs inside the call, then the "upload",
// which succeeds unless `failUpload` (then the balances go back).
class JournalTransaction final : public IProfileTransaction {
public:
    explicit JournalTransaction(std::vector<std::string>& journal, int& yuanbao, int& yuque)
        : _journal(journal), _yuanbao(yuanbao), _yuque(yuque) {}
    bool failUpload = false;
    void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) override {
        const int backupY = _yuanbao, backupQ = _yuque;
        _journal.push_back("backup");
        change();
        _journal.push_back("upload");
        if (failUpload) {
            _yuanbao = backupY;
            _yuque = backupQ;
        }
        completion(!failUpload);
    }

private:
    std::vector<std::string>& _journal;
    int& _yuanbao;
    int& _yuque;
};

// Whatever the service answers, as a template: "$NONCE" becomes the request's nonce.
struct Canned {
    int status = 200;
    std::string body;
    bool hang = false;
};

std::string NonceOf(const std::string& body) {
    engine::json::Value doc;
    engine::json::ParseError error;
    if (!engine::json::Parse(body, doc, error) || !doc.is_object() || !doc.contains("nonce_str"))
        return {};
    return doc["nonce_str"].get<std::string>();
}

std::string Fill(std::string text, const std::string& nonce) {
    for (std::size_t at = text.find("$NONCE"); at != std::string::npos; at = text.find("$NONCE"))
        text.replace(at, 6, nonce);
    return text;
}

enum class Transport { InProcess, Loopback };

// A CDKeyHandle on the engine's HTTP client (400 ms time-out), answered in process through a "standin"
// route or by cpp-httplib on 127.0.0.1.
class CDKeyHandleTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        http.RegisterScheme("standin", [this](const engine::HttpCall& call, engine::HttpResponder responder) {
            Record(call.body, call.headers.empty() ? "" : call.headers[0].second, call.url);
            const Canned canned = Current();
            if (!canned.hang)
                responder.Reply(
                    engine::HttpReply::Status(canned.status, Fill(canned.body, NonceOf(call.body))));
        });
#if defined(HANWALL_HAS_HTTPLIB)
        if (GetParam() == Transport::Loopback) {
            server = std::make_unique<httplib::Server>();
            server->Post("/api/v1.0/cdk/game/submit-simple",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             Record(req.body, req.get_header_value("Content-Type"), req.path);
                             const Canned canned = Current();
                             if (canned.hang) {
                                 std::unique_lock lock(mutex);
                                 released.wait_for(lock, 5s, [this] { return stopping; });
                             }
                             res.status = canned.status;
                             res.set_content(Fill(canned.body, NonceOf(req.body)), "application/json");
                         });
            server->set_keep_alive_max_count(1);
            port = server->bind_to_any_port("127.0.0.1");
            thread = std::thread([this] { server->listen_after_bind(); });
        }
#else
        if (GetParam() == Transport::Loopback)
            GTEST_SKIP() << "built without cpp-httplib";
#endif
    }
    void TearDown() override {
#if defined(HANWALL_HAS_HTTPLIB)
        if (server) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            released.notify_all();
            server->stop();
            thread.join();
        }
#endif
    }

    std::string Address() const {
        return GetParam() == Transport::InProcess ? "standin://giftcode"
                                                  : "http://127.0.0.1:" + engine::FormatInt(port);
    }
    CDKeyHandle& Make(std::string address = {}) {
        CDKeyHandle::Services services{
            .http = http,
            .clock = clock,
            .random = std::make_unique<engine::Random>(11),
            .clientId = "abcdefghij01234567",
            .serviceUrl = address.empty() ? Address() : address,
            .getUser =
                [] {
                    return std::pair<std::string, std::string>{"local-0123456789abcdef01234567", "玩家"};
                },
            .transaction = [this]() -> IProfileTransaction& { return transaction; },
            .addToTally =
                [this](int y, int q) {
                    tally = {y, q};
                    journal.push_back("tally " + engine::FormatInt(y) + " " + engine::FormatInt(q));
                },
            .addToWealth =
                [this](int y, int q) {
                    yuanbao += y;
                    yuque += q;
                    journal.push_back("wealth");
                },
            .showTips =
                [this](int tip) {
                    tips.push_back(tip);
                    journal.push_back("tip " + engine::FormatInt(tip));
                },
            .networkRequest = [this](bool on) { journal.push_back(on ? "cover on" : "cover off"); },
            .openCDKey = [this] { journal.push_back("OpenCDKey"); }};
        object = &engine.ActiveScene().Create("CDKeyHandle");
        handle = &object->AddComponent<CDKeyHandle>(std::move(services));
        return *handle;
    }
    // Frames (with real time passing for the loopback server) until the request has ended.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + 5s;
        engine.Tick();
        while (handle->RequestPending() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(2ms);
            engine.Tick();
        }
        engine.RunFrames(2);
    }
    void Serve(Canned canned) {
        std::lock_guard lock(mutex);
        canned_ = std::move(canned);
    }
    Canned Current() {
        std::lock_guard lock(mutex);
        return canned_;
    }
    void Record(const std::string& body, const std::string& contentType, const std::string& where) {
        std::lock_guard lock(mutex);
        bodies.push_back(body);
        contentTypes.push_back(contentType);
        paths.push_back(where);
    }

    engine::Engine engine;
    engine::ManualClock clock{{.year = 2026, .month = 3, .day = 5, .hour = 10}, 8 * 3600};
    engine::HttpClient http{
        [this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); },
        {std::chrono::milliseconds(400)}};
    std::vector<std::string> journal;
    std::vector<int> tips;
    int yuanbao = 1000, yuque = 10;
    std::pair<int, int> tally{-1, -1};
    JournalTransaction transaction{journal, yuanbao, yuque};
    engine::GameObject* object = nullptr;
    CDKeyHandle* handle = nullptr;

    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    Canned canned_;
    std::vector<std::string> bodies, contentTypes, paths;
#if defined(HANWALL_HAS_HTTPLIB)
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
#endif
    int port = 0;
};

const std::string kGood =
    R"({"Success":true,"content_obj":[{"Name":"元宝","Number":100},{"Name":"玉阙","Number":5}],)"
    R"("nonce_str":"$NONCE","Timestamp":1,"activity_id":"a","Error":0})";

std::string WithItems(const std::string& items, const std::string& rest = R"("nonce_str":"$NONCE")") {
    return R"({"Success":true,"content_obj":[)" + items + "]," + rest + "}";
}

struct ReplyCase {
    const char* name;
    Canned canned;
    std::vector<int> tips;
    int yuanbao, yuque;
    bool transaction;
    bool failUpload = false;
};

class CDKeyReplyTable : public CDKeyHandleTest {};

TEST_P(CDKeyReplyTable, EveryReplyIsCheckedWholeBeforeAnythingIsGranted) {
    const std::vector<ReplyCase> cases = {
        {"100_5", {200, kGood}, {15}, 1100, 15, true},
        {"0_0", {200, WithItems(R"({"Number":0},{"Number":0})")}, {15}, 1000, 10, true},
        {"http_500", {500, "oops"}, {16}, 1000, 10, false},
        {"success_false", {200, R"({"Success":false,"Error":4})"}, {18}, 1000, 10, false},
        {"no_items", {200, WithItems("")}, {18}, 1000, 10, false},
        {"one_item", {200, WithItems(R"({"Number":100})")}, {16}, 1000, 10, false},
        {"negative", {200, WithItems(R"({"Number":-1},{"Number":5})")}, {16}, 1000, 10, false},
        {"above_cap", {200, WithItems(R"({"Number":1000001},{"Number":5})")}, {16}, 1000, 10, false},
        {"beyond_int", {200, WithItems(R"({"Number":2147483648},{"Number":5})")}, {16}, 1000, 10, false},
        {"broken", {200, R"({"Success":true,"content_obj":[)"}, {16}, 1000, 10, false},
        {"empty", {200, ""}, {16}, 1000, 10, false},
        {"null", {200, "null"}, {16}, 1000, 10, false},
        {"lower_case_keys",
         {200, R"({"success":true,"content_obj":[{"number":7},{"number":2}],"nonce_str":"$NONCE"})"},
         {15},
         1007,
         12,
         true},
        {"wrong_nonce",
         {200, WithItems(R"({"Number":1},{"Number":1})", R"("nonce_str":"XXXXXXXXXX")")},
         {16},
         1000,
         10,
         false},
        {"failed_upload", {200, kGood}, {15}, 1000, 10, true, true},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        tips.clear();
        yuanbao = 1000;
        yuque = 10;
        transaction.failUpload = c.failUpload;
        Serve(c.canned);
        auto log = engine::LogCapture::Start();
        if (!handle)
            Make();
        handle->Open("HANWALL100");
        Settle();
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(yuanbao, c.yuanbao);
        EXPECT_EQ(yuque, c.yuque);
        const bool ran = std::find(journal.begin(), journal.end(), "upload") != journal.end();
        EXPECT_EQ(ran, c.transaction);
        if (c.transaction) {
            // The window and tip 15 come inside the change step, before the upload; the cover closes after.
            const auto at = [this](const std::string& what) {
                return std::find(journal.begin(), journal.end(), what) - journal.begin();
            };
            EXPECT_LT(at("cover on"), at("backup"));
            EXPECT_LT(at("OpenCDKey"), at("upload"));
            EXPECT_LT(at("tip 15"), at("upload"));
            EXPECT_EQ(journal.back(), "cover off");
            EXPECT_EQ(log->Count(engine::LogLevel::Info, c.failUpload ? "存档失败" : "存档成功"), 1);
        } else {
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "cover on"), 0);
        }
        for (const auto& line : log->Lines()) {
            EXPECT_EQ(line.text.find(Address()), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("HANWALL100"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(tally, (std::pair<int, int>{100, 5})); // the failed upload's grant: the tally keeps it
}

TEST_P(CDKeyHandleTest, TransportFailuresAndSilenceEndInTipSixteen) {
    auto log = engine::LogCapture::Start();
    // Nothing listens on the address: the connection is refused (or the in-process host is unknown).
    Make(GetParam() == Transport::InProcess ? "standin://nothing-here" : "http://127.0.0.1:1");
    handle->Open("X");
    Settle();
    EXPECT_EQ(tips, std::vector<int>{16});

    // No answer: the client's time-out ends it, also with the game's time stopped.
    object->Destroy();
    engine.RunFrames(1);
    bodies.clear();
    Make();
    Serve({200, kGood, true});
    engine.GetTime().SetScale(0);
    handle->Open("X");
    handle->Open("Y"); // a second Open while one waits is ignored
    Settle();
    EXPECT_EQ(tips, (std::vector<int>{16, 16}));
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "a redemption is still waiting"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "POST gift code failed: timeout"), 1);
    for (const auto& line : log->Lines())
        EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
}

TEST_P(CDKeyHandleTest, TheRequestIsTheSignedSixMemberBodyWithItsHeaderAndPath) {
    clock.SetLocal(
        {.year = 2023, .month = 11, .day = 15, .hour = 6, .minute = 13, .second = 20}); // 1700000000
    Serve({200, kGood});
    Make();
    handle->Open("HANWALL100");
    Settle();
    ASSERT_EQ(bodies.size(), 1u);
    const std::string nonce = handle->NonceStr();
    EXPECT_EQ(bodies[0], R"({"client_id":"abcdefghij01234567","gift_code":"HANWALL100",)"
                         R"("character_id":"local-0123456789abcdef01234567","nonce_str":")" +
                             nonce + R"(","timestamp":1700000000,"sign":")" +
                             CDKeyHandle::GetSign(1700000000, nonce, "abcdefghij01234567") + R"("})");
    EXPECT_EQ(contentTypes[0], "application/json");
    EXPECT_EQ(paths[0], GetParam() == Transport::InProcess
                            ? "standin://giftcode/api/v1.0/cdk/game/submit-simple"
                            : "/api/v1.0/cdk/game/submit-simple");
}

INSTANTIATE_TEST_SUITE_P(Transports, CDKeyHandleTest,
                         ::testing::Values(Transport::InProcess, Transport::Loopback), [](const auto& info) {
                             return info.param == Transport::InProcess ? "InProcess" : "Loopback";
                         });
INSTANTIATE_TEST_SUITE_P(Transports, CDKeyReplyTable,
                         ::testing::Values(Transport::InProcess, Transport::Loopback), [](const auto& info) {
                             return info.param == Transport::InProcess ? "InProcess" : "Loopback";
                         });

TEST(CDKeySign, KnownAnswerAndExactBodies) {
    EXPECT_EQ(CDKeyHandle::GetSign(1700000000, "AbCdEfGhIj", "abcdefghij01234567"),
              "567dc9ba644fabb43381b8a71cefc04a1d6b712a");
    struct Case {
        const char* name;
        std::string code;
        std::string written;
    };
    const Case cases[] = {{"plain", "ABC123", "\"ABC123\""}, {"empty", "", "\"\""},
                          {"quote", "a\"b", R"("a\"b")"},    {"backslash", "a\\b", R"("a\\b")"},
                          {"newline", "a\nb", R"("a\nb")"},  {"chinese", "兑换码", "\"兑换码\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDKeyHandle::RequestBody("cid", c.code, "u", "n", 42, "s"),
                  R"({"client_id":"cid","gift_code":)" + c.written +
                      R"(,"character_id":"u","nonce_str":"n","timestamp":42,"sign":"s"})");
    }
    // Past 2038 the timestamp keeps its digits.
    EXPECT_NE(CDKeyHandle::RequestBody("c", "g", "u", "n", 4102444800, "s").find("\"timestamp\":4102444800"),
              std::string::npos);
}

TEST(CDKeyNonce, TenCharactersOfTheSixtyTwoDrawnFromTheOneGenerator) {
    engine::Engine engine;
    engine::ManualClock clock{{.year = 2026, .month = 3, .day = 5}, 0};
    engine::HttpClient http{
        [&engine](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    for (int v : {0, 25, 26, 51, 52, 61, 1, 2, 3, 4, 60, 59, 58, 57, 56, 55, 54, 53, 27, 28})
        scripted->Push(v);
    CDKeyHandle& h = engine.ActiveScene().Create("C").AddComponent<CDKeyHandle>(
        CDKeyHandle::Services{.http = http,
                              .clock = clock,
                              .random = std::move(scripted),
                              .clientId = "c",
                              .serviceUrl = "standin://giftcode",
                              .getUser = {},
                              .transaction = {},
                              .addToTally = {},
                              .addToWealth = {},
                              .showTips = {},
                              .networkRequest = {},
                              .openCDKey = {}});
    EXPECT_EQ(h.GenerateRandomString(10), "AZaz09BCDE");
    EXPECT_EQ(h.GenerateRandomString(10), "8765432"
                                          "1bc");
}

} // namespace
