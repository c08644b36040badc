#include "engine/http/HttpRequest.h"
#include "engine/util/NumberText.h"
#include "sdk/StandinFixture.h"

#include <gtest/gtest.h>

namespace sdk::test {
namespace {

using CloudDownloadTest = StandinFixture;

// Sends the call and drives the engine until the answer is there or the limit of 10 is reached. It
// can therefore return an unfinished request, which is why the caller asserts IsDone before
// reading the status.
std::shared_ptr<engine::HttpRequest> Fetch(engine::HttpClient& http, engine::Engine& engine,
                                           engine::HttpCall call) {
    auto request = http.Send(std::move(call));
    EXPECT_FALSE(request->IsDone());
    engine.RunUntil([&] { return request->IsDone(); }, 10);
    return request;
}

TEST_F(CloudDownloadTest, PlainGetOfTheDownloadAddressReturnsTheStoredBytes) {
    const std::string text = R"({"Name":"玩家一","YuanBao":8000})";
    const CloudRecord stored = SaveAt(At(5, 10), text);
    auto request = http.Get(stored.DownloadUrl());
    EXPECT_FALSE(request->IsDone());
    // One tick lets the route answer and the next lets the HTTP client deliver it.
    engine.Tick();
    engine.Tick();
    ASSERT_TRUE(request->IsDone()) << "the route answers within two frames at the default latency";
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), text);
}

TEST_F(CloudDownloadTest, AddressesThatNameNoStoredRecordAreRefused) {
    const CloudRecord stored = SaveAt(At(5, 10), "x");
    const std::string user = stored.Owner();
    const std::string seq = engine::FormatInt(stored.Sequence());
    // A well-formed id that owns no records, so the answer is 404 and not the 400 given for a
    // malformed owner.
    const std::string otherUser = StandinBackendKit::ObjectIdFor("union-2");
    struct Case {
        std::string method;
        std::string url;
        int status;
    };
    // Scheme and host match in any letter case. Sequence + 1 has the right form but no record,
    // giving 404, while 0, -1 and " 1" are not valid sequence numbers and give 400, as do extra
    // path parts and a query.
    const Case cases[] = {
        {"GET", "standin://cloud/" + user + "/" + seq, 200},
        {"GET", "STANDIN://Cloud/" + user + "/" + seq, 200},
        {"GET", "standin://cloud/" + user + "/" + engine::FormatInt(stored.Sequence() + 1), 404},
        {"GET", "standin://cloud/" + otherUser + "/" + seq, 404},
        {"GET", "standin://cloud/../x", 400},
        {"GET", "standin://cloud/" + user + "/../" + seq, 400},
        {"GET", "standin://cloud/..%2Fx/" + seq, 400},
        {"GET", "standin://cloud/" + user + "/" + seq + "/extra", 400},
        {"GET", "standin://cloud/" + user + "/" + seq + "?x=1", 400},
        {"GET", "standin://cloud/" + user + "/-1", 400},
        {"GET", "standin://cloud/" + user + "/0", 400},
        {"GET", "standin://cloud/" + user + "/ 1", 400},
        {"GET", "standin://cloud/" + user, 400},
        {"GET", "standin://cloud", 400},
        {"GET", "standin://elsewhere/" + user + "/" + seq, 404},
        {"POST", "standin://cloud/" + user + "/" + seq, 405},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.url);
        auto request = Fetch(http, engine, {c.method, c.url, {}, {}, {}});
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Status(), c.status) << request->Error();
        EXPECT_EQ(request->Succeeded(), c.status == 200);
    }
}

} // namespace
} // namespace sdk::test
