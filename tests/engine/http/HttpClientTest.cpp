#include "engine/http/HttpClient.h"

#include "engine/base/Engine.h"
#include "engine/http/FaultyHttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpTestSupport.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using httptest::PostQueue;

constexpr auto kShortTimeout = std::chrono::milliseconds(300);

// A scratch file removed with the fixture.
class TempFile {
public:
    explicit TempFile(const std::string& contents) {
        _path = std::filesystem::temp_directory_path() /
                ("hanwall-http-" + FormatInt(::getpid()) + "-" + FormatInt(_next++) + ".txt");
        std::ofstream(_path, std::ios::binary) << contents;
    }
    ~TempFile() { std::filesystem::remove(_path); }
    std::string Url() const { return "file://" + _path.string(); }

private:
    static inline int _next = 0;
    std::filesystem::path _path;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        client.RegisterScheme("standin", Route());
        quick.RegisterScheme("standin", Route());
    }

    // Answers of the in-process route, by URL.
    HttpSchemeHandler Route() {
        return [this](const HttpCall& call, HttpResponder responder) {
            calls.push_back(call);
            if (call.url == "standin://cloud/hang")
                held.push_back(responder);
            else if (call.url == "standin://cloud/throw")
                throw std::runtime_error("route broke");
            else if (call.url == "standin://cloud/missing")
                responder.Reply(HttpReply::Status(404, "no such record"));
            else if (call.url == "standin://cloud/big")
                responder.Reply(HttpReply::Ok(std::string(64, 'x')));
            else
                responder.Reply(HttpReply::Ok("record of " + call.url));
        };
    }

    PostQueue queue;
    HttpClient client{queue.Poster()};                 // the default 15 s timeout
    HttpClient quick{queue.Poster(), {kShortTimeout}}; // for requests meant to time out
    std::vector<HttpCall> calls;
    std::vector<HttpResponder> held;
};

TEST_F(HttpClientTest, CompletionArrivesOnlyWhenThePosterQueueIsDrained) {
    TempFile file("saved");
    const std::string urls[] = {file.Url(), "standin://cloud/u/r", "ftp://host/x", "not a url"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto request = client.Get(url);
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(queue.WaitForPost(5s)); // the worker or route has answered by now...
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(request->IsDone()); // ...but nothing lands until the frame thread drains
        ASSERT_TRUE(queue.RunUntilDone(*request));
    }
}

TEST_F(HttpClientTest, FileUrlsAreReadWithTheSameBodyChecks) {
    TempFile text("城墙 {\"gold\":12}");
    TempFile big(std::string(2000, 'a'));
    TempFile binary("\xFF\xFE bad");
    struct Case {
        std::string url;
        HttpOptions options;
        bool succeeded;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {text.Url(), {}, true, "", "城墙 {\"gold\":12}"},
        {big.Url(), {1000}, false, "body too large", ""},
        {big.Url(), {2000}, true, "", std::string(2000, 'a')},
        {binary.Url(), {}, false, "invalid UTF-8", ""},
        {"file:///nonexistent/hanwall/save.json", {}, false, "file not found", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = client.Get(c.url, c.options);
        ASSERT_TRUE(queue.RunUntilDone(*request));
        EXPECT_EQ(request->Succeeded(), c.succeeded);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), c.body);
        if (c.succeeded) {
            EXPECT_EQ(request->Status(), 200);
        }
    }
}

TEST_F(HttpClientTest, RequestsThatCannotBeMadeFailWithAClearError) {
    TempFile file("x");
    struct Case {
        HttpCall call;
        std::string error;
    };
    const Case cases[] = {
        {{"GET", "ftp://host/file", {}, {}, {}}, "unknown URL scheme \"ftp\""},
        {{"GET", "just text", {}, {}, {}}, "malformed URL"},
        {{"POST", file.Url(), {}, "overwrite", {}}, "file URLs can only be read"},
        {{"PUT", "http://127.0.0.1/", {}, {}, {}}, "unsupported method"},
        {{"POST", "http://127.0.0.1/", {{"X-A", "1\r\nX-Injected: 2"}}, "{}", {}}, "invalid header"},
        {{"POST", "standin://cloud/a", {{"Bad Name", "1"}}, "{}", {}}, "invalid header"},
        {{"GET", "standin://cloud/throw", {}, {}, {}}, "in-process route failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.url);
        auto request = client.Send(c.call);
        ASSERT_TRUE(queue.RunUntilDone(*request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), 0);
        EXPECT_EQ(request->Error(), c.error);
    }
}

TEST_F(HttpClientTest, InProcessRouteGetsTheWholeCallAndItsAnswerIsChecked) {
    auto saved = client.Post("standin://cloud/u1/r1", {{"Content-Type", "application/json"}}, "{\"a\":1}");
    ASSERT_TRUE(queue.RunUntilDone(*saved));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    EXPECT_EQ(calls[0].headers, (HttpHeaders{{"Content-Type", "application/json"}}));
    EXPECT_EQ(calls[0].body, "{\"a\":1}");
    EXPECT_TRUE(saved->Succeeded());
    EXPECT_EQ(saved->Body(), "record of standin://cloud/u1/r1");

    auto missing = client.Get("standin://cloud/missing");
    auto big = client.Get("standin://cloud/big", {16});
    ASSERT_TRUE(queue.RunUntil([&] { return missing->IsDone() && big->IsDone(); }));
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_EQ(missing->Error(), "HTTP 404");
    EXPECT_EQ(missing->Body(), "no such record");
    EXPECT_EQ(big->Error(), "body too large");
}

TEST_F(HttpClientTest, RouteMayAnswerFramesLaterAndAnUnansweredRequestTimesOut) {
    auto later = quick.Get("standin://cloud/hang");
    auto never = quick.Get("standin://cloud/hang");
    for (int frame = 0; frame < 3; ++frame)
        queue.Drain();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_FALSE(later->IsDone());
    held[0].Reply(HttpReply::Ok("late but fine"));
    ASSERT_TRUE(queue.RunUntilDone(*later));
    EXPECT_EQ(later->Body(), "late but fine");

    ASSERT_TRUE(queue.RunUntilDone(*never));
    EXPECT_EQ(never->Error(), "timeout");
    held[1].Reply(HttpReply::Ok("too late")); // dropped: the timeout already answered
    queue.Drain();
    EXPECT_EQ(never->Error(), "timeout");
    EXPECT_EQ(never->Body(), "");
}

TEST_F(HttpClientTest, ReleasedRequestDeliversNoCompletion) {
    TempFile file("contents");
    auto answered = quick.Get("standin://cloud/hang");
    auto notStarted = client.Get("standin://cloud/u/r");
    notStarted->Release(); // before its route ran
    auto reading = client.Get(file.Url());
    // Released before any drain: the file's worker may already have posted its completion, which a drain
    // would deliver to a request still held.
    reading->Release();
    queue.Drain(); // the hanging route now holds its responder
    answered->Release();
    ASSERT_EQ(held.size(), 1u);
    held[0].Reply(HttpReply::Ok("ignored"));
    std::this_thread::sleep_for(kShortTimeout + 200ms); // past the timeout as well
    for (int frame = 0; frame < 3; ++frame)
        queue.Drain();
    for (const auto* request : {answered.get(), notStarted.get(), reading.get()}) {
        EXPECT_FALSE(request->IsDone());
        EXPECT_EQ(request->Error(), "");
    }
    EXPECT_EQ(calls.size(), 1u); // the released request's route never ran
}

Task<std::string> FetchText(std::shared_ptr<HttpRequest> request) {
    co_await request->Completed();
    co_return request->Succeeded() ? request->Body() : "error: " + request->Error();
}

// On the real frame loop: the client posts to the engine's dispatcher, tasks await requests.
TEST(HttpClientOnTheEngine, TasksAwaitRequestsAndResumeOnTheFrameThread) {
    Engine engine;
    HttpClient client(
        [&engine](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); });
    std::vector<HttpResponder> held;
    client.RegisterScheme("standin", [&](const HttpCall& call, HttpResponder responder) {
        if (call.url == "standin://cloud/hang")
            held.push_back(responder);
        else
            responder.Reply(HttpReply::Ok("record of " + call.url));
    });
    TempFile file("from disk");
    auto fromRoute = FetchText(client.Get("standin://cloud/r"));
    auto fromDisk = FetchText(client.Get(file.Url())); // answered on the worker thread
    auto failed = FetchText(client.Get("ftp://x/y"));
    auto released = client.Get("standin://cloud/hang");
    auto cancelled = FetchText(released);
    EXPECT_FALSE(fromRoute.IsDone());
    EXPECT_FALSE(failed.IsDone());

    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!(fromRoute.IsDone() && fromDisk.IsDone() && failed.IsDone()) &&
           std::chrono::steady_clock::now() < end) {
        engine.Tick();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(fromRoute.Result(), "record of standin://cloud/r");
    EXPECT_EQ(fromDisk.Result(), "from disk");
    EXPECT_EQ(failed.Result(), "error: unknown URL scheme \"ftp\"");

    released->Release();
    ASSERT_EQ(held.size(), 1u);
    held[0].Reply(HttpReply::Ok("ignored"));
    engine.RunFrames(3);
    EXPECT_FALSE(released->IsDone());
    ASSERT_TRUE(cancelled.IsDone());
    EXPECT_THROW(cancelled.Result(), OperationCancelled); // the awaiter learns it will never finish

    auto alreadyDone = client.Get("standin://cloud/r2");
    engine.RunUntil([&] { return alreadyDone->IsDone(); }, 10);
    auto immediate = FetchText(alreadyDone);
    EXPECT_TRUE(immediate.IsDone()); // a finished request continues at once
    EXPECT_EQ(immediate.Result(), "record of standin://cloud/r2");
}

TEST_F(HttpClientTest, FaultRulesAnswerMatchingUrlsAndPassTheRestThrough) {
    FaultyHttpClient faulty(quick);
    faulty.AddFault("standin://cloud/fail/*", HttpFault::Fail("no network"));
    faulty.AddFault("standin://cloud/status", HttpFault::Status(500, "server fell over"));
    faulty.AddFault("standin://cloud/body", HttpFault::Body("{\"code\":0}"));
    faulty.AddFault("standin://cloud/binary", HttpFault::Body("\xC0\xAF"));
    faulty.AddFault("*/hang-me", HttpFault::Hang());
    faulty.AddFault("standin://cloud/*", HttpFault::Fail("shadowed by earlier rules only"));
    struct Case {
        std::string url;
        int status;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"standin://cloud/fail/x", 0, "no network", ""},
        {"standin://cloud/status", 500, "HTTP 500", "server fell over"},
        {"standin://cloud/body", 200, "", "{\"code\":0}"},
        {"standin://cloud/binary", 200, "invalid UTF-8", ""},
        {"http://127.0.0.1:9/hang-me", 0, "timeout", ""},
        {"standin://cloud/other", 0, "shadowed by earlier rules only", ""},
        {"standin://giftcode", 200, "", "record of standin://giftcode"}, // no rule: the real route
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = faulty.Get(c.url);
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(queue.RunUntilDone(*request));
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), c.body);
    }
    faulty.ClearFaults();
    auto real = faulty.Get("standin://cloud/fail/x");
    ASSERT_TRUE(queue.RunUntilDone(*real));
    EXPECT_TRUE(real->Succeeded());
}

TEST_F(HttpClientTest, FailureLogNamesOnlySchemeAndHost) {
    FaultyHttpClient faulty(client);
    faulty.AddFault("*", HttpFault::Status(403, "denied"));
    auto capture = LogCapture::Start();
    auto post = faulty.Post("https://user:pa55word@api.test/submit?sign=abc", {{"Authorization", "key-123"}},
                            "pass=hunter2");
    auto get = faulty.Get("standin://cloud/user-7/rec?token=s3cret");
    ASSERT_TRUE(queue.RunUntil([&] { return post->IsDone() && get->IsDone(); }));
    capture->Stop();
    EXPECT_EQ(capture->Count(LogLevel::Warning, "POST https://api.test failed: HTTP 403"), 1);
    EXPECT_EQ(capture->Count(LogLevel::Warning, "GET standin://cloud failed: HTTP 403"), 1);
    for (const auto& line : capture->Lines()) {
        for (const char* secret : {"pa55word", "key-123", "hunter2", "sign=", "submit", "user-7", "s3cret"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST(HttpClientLifetime, DestroyedClientDropsRunningRequestsAndLateAnswers) {
    PostQueue queue;
    std::optional<HttpResponder> kept;
    int routeCalls = 0;
    std::shared_ptr<HttpRequest> answered, notRouted;
    {
        HttpClient client(queue.Poster(), {kShortTimeout});
        client.RegisterScheme("standin", [&](const HttpCall&, HttpResponder responder) {
            ++routeCalls;
            kept = responder;
        });
        answered = client.Get("standin://cloud/x");
        queue.Drain();
        ASSERT_TRUE(kept.has_value());
        notRouted = client.Get("standin://cloud/y"); // its route is queued but has not run
    }
    queue.Drain();
    EXPECT_EQ(routeCalls, 1);
    kept->Reply(HttpReply::Ok("after the client is gone"));
    EXPECT_EQ(queue.Drain(), 0);
    EXPECT_FALSE(answered->IsDone());
    EXPECT_FALSE(notRouted->IsDone());
}

} // namespace
} // namespace engine
