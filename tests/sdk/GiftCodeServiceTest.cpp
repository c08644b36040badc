/*
 * Submits gift code requests as JSON text to the service and compares the status and the exact
 * reply. A request passes through checks of its shape, signature, age and code before the code is
 * marked as spent for one character. That mark lives in the GiftCodeStore database and not in the
 * service, so it outlasts both. Further tests cover the reply modes, which change how an answer is
 * worded, and the loading of the codes file, which is refused as a whole when an entry is bad.
 */
#include "sdk/giftcode/GiftCodeService.h"

#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "engine/util/Sha1.h"
#include "sdk/giftcode/GiftCodeStore.h"
#include "sdk/standin/KitError.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace sdk::test {
namespace {

using engine::testing_support::TempFolder;

// Unix seconds, 2023-11-14 22:13:20 UTC, which is 06:13:20 on the 15th at the UTC+8 of the test
// clock.
constexpr std::int64_t kNow = 1700000000;

// Builds a request with the keys in the order the service insists on and the timestamp as a bare
// number. An empty sign means that the right one is computed, the SHA-1 of timestamp, nonce and
// client id joined together. Values go in unescaped, so they must not contain quotes or
// backslashes.
std::string Body(std::string code, std::string character, std::int64_t t = kNow,
                 std::string nonce = "AbCdEfGhIj", std::string sign = {}) {
    const std::string client = "abcdefghij01234567";
    if (sign.empty())
        sign = engine::Sha1Hex(engine::FormatInt(t) + nonce + client);
    return R"({"client_id":")" + client + R"(","gift_code":")" + code + R"(","character_id":")" + character +
           R"(","nonce_str":")" + nonce + R"(","timestamp":)" + engine::FormatInt(t) + R"(,"sign":")" + sign +
           R"("})";
}

class GiftCodeServiceTest : public ::testing::Test {
protected:
    // ToLocal takes milliseconds, hence the factor of 1000. After this the clock stands exactly at
    // kNow, and the age limits can be tested to the second.
    GiftCodeServiceTest() { clock.SetLocal(clock.ToLocal(kNow * 1000)); }
    // The store is passed in by reference, so a test can put several services over one store. The
    // single known code grants 100 and 5.
    std::unique_ptr<GiftCodeService> Open(GiftCodeStore& store) {
        return std::make_unique<GiftCodeService>(
            clock, store, std::map<std::string, GiftCodeAmounts>{{"HANWALL100", {100, 5}}});
    }
    TempFolder data;
    engine::ManualClock clock{{.year = 2023, .month = 11, .day = 15}, 8 * 3600};
};

TEST_F(GiftCodeServiceTest, RefusesAnythingButAWholeFreshSignedRequestForAKnownCode) {
    GiftCodeStore store(data.Path() / "cloud.sqlite3");
    auto service = Open(store);
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::string reply;
    };
    const std::string good = Body("HANWALL100", "u1");
    std::string changedNonce = good;
    // Changes one letter after signing, so the signature still belongs to the old nonce and the
    // answer is error 2.
    changedNonce.replace(changedNonce.find("AbCdEfGhIj"), 10, "AbCdEfGhIk");
    // A request of the wrong shape gets status 400 with error 1, and that includes swapped keys
    // and a quoted timestamp. A well-formed but refused one gets status 200 with its reason: 2 for
    // the signature, 3 for the age, 4 for an unknown code. At 301 s either way the time is just
    // outside the limit.
    const Case cases[] = {
        {"changed_nonce", changedNonce, 200, R"({"Success":false,"Error":2})"},
        {"changed_sign", Body("HANWALL100", "u1", kNow, "AbCdEfGhIj", std::string(40, '0')), 200,
         R"({"Success":false,"Error":2})"},
        {"stale", Body("HANWALL100", "u1", kNow - 301), 200, R"({"Success":false,"Error":3})"},
        {"future", Body("HANWALL100", "u1", kNow + 301), 200, R"({"Success":false,"Error":3})"},
        {"out_of_order",
         R"({"gift_code":"HANWALL100","client_id":"abcdefghij01234567","character_id":"u1","nonce_str":"n",)"
         R"("timestamp":1,"sign":"s"})",
         400, R"({"Success":false,"Error":1})"},
        {"quoted_timestamp",
         R"({"client_id":"c","gift_code":"g","character_id":"u","nonce_str":"n",)"
         R"("timestamp":"1","sign":"s"})",
         400, R"({"Success":false,"Error":1})"},
        {"broken", "{", 400, R"({"Success":false,"Error":1})"},
        {"unknown_code", Body("NOPE", "u1"), 200, R"({"Success":false,"Error":4})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GiftCodeAnswer answer = service->Submit(c.body);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.reply);
    }
    // Within 300 s either way is accepted, and nothing above spent the code.
    const GiftCodeAnswer ok = service->Submit(Body("HANWALL100", "u1", kNow - 300));
    // The nonce is the one from the request, but Timestamp is the service's own time: the request
    // was stamped 1699999700 and the reply says 1700000000.
    EXPECT_EQ(ok.body,
              R"({"Success":true,"content_obj":[{"Name":"元宝","Number":100},{"Name":"玉阙","Number":5}],)"
              R"("nonce_str":"AbCdEfGhIj","Timestamp":1700000000,"activity_id":"standin","Error":0})");
}

TEST_F(GiftCodeServiceTest, ACodeStaysSpentForItsCharacterAcrossRestarts) {
    {
        // The inner scope closes the store before it is opened again below, as a restart would.
        GiftCodeStore store(data.Path() / "cloud.sqlite3");
        EXPECT_NE(Open(store)->Submit(Body("HANWALL100", "u1")).body.find("\"Success\":true"),
                  std::string::npos);
        // A new service over the same store already refuses the code, so the spent mark is not
        // kept in the service.
        EXPECT_EQ(Open(store)->Submit(Body("HANWALL100", "u1")).body, R"({"Success":false,"Error":5})");
    }
    GiftCodeStore again(data.Path() / "cloud.sqlite3");
    auto service = Open(again);
    EXPECT_EQ(service->Submit(Body("HANWALL100", "u1")).body, R"({"Success":false,"Error":5})");
    // The mark belongs to code and character together, so another character can still use the
    // code.
    EXPECT_NE(service->Submit(Body("HANWALL100", "u2")).body.find("\"Success\":true"), std::string::npos);
}

TEST_F(GiftCodeServiceTest, ReplyModesWordTheAnswerAsAsked) {
    GiftCodeStore store(data.Path() / "cloud.sqlite3");
    auto service = Open(store);
    int user = 0;
    auto submit = [&](GiftCodeReplyMode mode) {
        // Counts up to a new character for each call, m1, m2 and so on. With a fixed one, the
        // second submit would be answered as already spent and the mode would not show.
        return service->Submit(Body("HANWALL100", "m" + engine::FormatInt(++user)), mode);
    };
    EXPECT_EQ(submit(GiftCodeReplyMode::Status500).status, 500);
    EXPECT_EQ(submit(GiftCodeReplyMode::Empty).body, "");
    // The broken reply stops right after an opening bracket, so it cannot be parsed as JSON.
    EXPECT_EQ(submit(GiftCodeReplyMode::Broken).body.back(), '[');
    EXPECT_NE(submit(GiftCodeReplyMode::OneItem).body.find(R"("content_obj":[{"Name":"元宝","Number":100}])"),
              std::string::npos);
    EXPECT_NE(submit(GiftCodeReplyMode::LowerCaseKeys).body.find(R"({"success":true,"content_obj":[{"name")"),
              std::string::npos);
    EXPECT_NE(submit(GiftCodeReplyMode::Negative).body.find(R"("Number":-101)"), std::string::npos);
    // The same amount that the codes file check below refuses as too big, so a client can be tried
    // with a number no valid file could grant.
    EXPECT_NE(submit(GiftCodeReplyMode::Huge).body.find(R"("Number":1000001)"), std::string::npos);
}

TEST_F(GiftCodeServiceTest, TheCodesFileIsCheckedWhole) {
    // Each text breaks one rule: valid JSON, a codes list, both amounts present, amounts neither
    // negative nor as large as 1000001, no space in a code, and no code listed twice.
    const std::pair<const char*, const char*> bad[] = {
        {"not_json", "{"},
        {"no_codes", R"({"other":[]})"},
        {"missing_amount", R"({"codes":[{"code":"A","YuanBao":1}]})"},
        {"negative", R"({"codes":[{"code":"A","YuanBao":-1,"YuQue":0}]})"},
        {"too_big", R"({"codes":[{"code":"A","YuanBao":1000001,"YuQue":0}]})"},
        {"space_in_code", R"({"codes":[{"code":"A B","YuanBao":1,"YuQue":0}]})"},
        {"twice", R"({"codes":[{"code":"A","YuanBao":1,"YuQue":0},{"code":"A","YuanBao":1,"YuQue":0}]})"},
    };
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        const auto file = data.Path() / (std::string(name) + ".json");
        std::ofstream(file) << text;
        // Caught by hand instead of with EXPECT_THROW because the message matters too: it must
        // name the file, so that whoever edits it knows where to look.
        try {
            GiftCodeService::LoadCodes(file);
            ADD_FAILURE() << "accepted";
        } catch (const KitError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
        }
    }
    // The codes file in the source tree must pass the same checks and still grant 100 for the code
    // used in these tests.
    const auto codes =
        GiftCodeService::LoadCodes(engine::testing_support::SourceDir() / "data/standin/giftcodes.json");
    EXPECT_EQ(codes.at("HANWALL100").yuanBao, 100);
}

} // namespace
} // namespace sdk::test
