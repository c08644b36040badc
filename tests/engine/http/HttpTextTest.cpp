#include "engine/http/HttpText.h"

#include "engine/http/FaultyHttpClient.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {

TEST(HttpText, OriginKeepsOnlySchemeAndHostSoNothingSecretIsLogged) {
    struct Case {
        const char* url;
        const char* origin;
    };
    const Case cases[] = {
        {"https://Api.Example.com/v1/submit?token=abc#x", "https://api.example.com"},
        {"HTTP://user:secret@host.test:8080/path", "http://host.test"},
        {"http://127.0.0.1:5555", "http://127.0.0.1"},
        {"http://[::1]:80/x", "http://[::1]"},
        {"standin://cloud/user-1/record-2", "standin://cloud"},
        {"file:///tmp/save.json", "file://"},
        {"no scheme at all?key=1", "(malformed URL)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOrigin(c.url), c.origin);
    }
    EXPECT_EQ(UrlScheme("StandIn://giftcode"), "standin");
    EXPECT_EQ(UrlScheme("://x"), "");
    EXPECT_EQ(UrlScheme("1http://x"), "");
}

TEST(HttpText, FaultPatternsMatchTheWholeUrlWithStars) {
    struct Case {
        const char* url;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"http://h/a", "http://h/a", true},
        {"http://h/a", "http://h/", false}, // whole URL, not a prefix
        {"http://h/api/v1/x", "*/api/*", true},
        {"http://h/api", "*/api/*", false},
        {"standin://cloud/u/r", "standin://cloud/*", true},
        {"standin://giftcode", "standin://cloud/*", false},
        {"abcabd", "*abd", true}, // needs backtracking
        {"anything", "*", true},
        {"", "*", true},
        {"", "", true},
        {"x", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " ~ " + c.pattern);
        EXPECT_EQ(FaultyHttpClient::Matches(c.url, c.pattern), c.matches);
    }
}

} // namespace engine
