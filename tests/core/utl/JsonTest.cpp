/*
 * Checks how Json writes and reads a struct, using a small sample type whose JsonFields pairs each
 * key with a member. Here a default is the zero value of the field's type, not the value the
 * struct is constructed with. Writing skips such values, reading ignores them, and text that
 * cannot be read gives an empty optional and one warning.
 */
#include "core/utl/Json.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct Reward {
    int yuanBao = 0;
    int chests = 3; // constructed non-zero: a present 0 must not overwrite it
    bool isNew = false;
    std::vector<int> heroIds;
    // The order of the entries is the order of the keys in the written text.
    static auto JsonFields() {
        using engine::json::Field;
        return std::tuple{Field<Reward, int>{"yuanBao", &Reward::yuanBao},
                          Field<Reward, int>{"chests", &Reward::chests},
                          Field<Reward, bool>{"isNew", &Reward::isNew},
                          Field<Reward, std::vector<int>>{"heroIds", &Reward::heroIds}};
    }
};

using AOT::Utl::Json;

TEST(Json, WritingLeavesOutDefaultsButKeepsEmptyLists) {
    Reward reward;
    // Left at its constructed 3, this field would be written; 0 is what counts as default.
    reward.chests = 0;
    EXPECT_EQ(Json::Serialize(reward), "{\"heroIds\":[]}");
    reward.yuanBao = 500;
    reward.isNew = true;
    reward.heroIds = {101, 102};
    EXPECT_EQ(Json::Serialize(reward), "{\"yuanBao\":500,\"isNew\":true,\"heroIds\":[101,102]}");
}

TEST(Json, ReadingAPresentDefaultKeepsTheConstructedValue) {
    auto reward = Json::Deserialize<Reward>("{\"yuanBao\":7,\"chests\":0,\"heroIds\":[5]}");
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->yuanBao, 7);
    EXPECT_EQ(reward->chests, 3);
    EXPECT_EQ(reward->heroIds, (std::vector<int>{5}));
}

TEST(Json, UnreadableTextGivesNoneAndLogsWhy) {
    struct Case {
        const char* name;
        const char* text;
        // Only a fragment that the logged line must contain, not the whole message.
        const char* logged;
    };
    const Case cases[] = {
        {"empty", "", "the text is empty"},
        {"blank", "  \n", "the text is empty"},
        {"null", "null", "the text is null"},
        {"truncated", "{\"yuanBao\":7,\"chests\"", "1:"},
        {"wrong type", "{\"yuanBao\":\"7\"}", "$.yuanBao"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one line below belongs to this text alone.
        auto capture = engine::LogCapture::Start();
        std::optional<Reward> reward;
        EXPECT_NO_THROW(reward = Json::Deserialize<Reward>(c.text));
        capture->Stop();
        EXPECT_FALSE(reward.has_value());
        // Stops the test here if the count is wrong, because the next lines index the first entry.
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_EQ(capture->Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(capture->Lines()[0].text.find(c.logged), std::string::npos) << capture->Lines()[0].text;
    }
}

} // namespace
