// The libcurl path against a real HTTP server on 127.0.0.1, started by the test on a port it picks.
#include "engine/http/HttpClient.h"

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpTestSupport.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#if defined(HANWALL_HAS_HTTPLIB)
#if !defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#error "link cpp-httplib through its pkg-config target: its compile flags change the library's class layouts"
#endif

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using httptest::PostQueue;

constexpr std::size_t kBigBody = 2 * 1024 * 1024;

class LoopbackServer {
public:
    struct Recorded {
        std::string method, path, contentType, body;
    };

    LoopbackServer() {
        _server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("你好, wall", "text/plain; charset=utf-8");
        });
        _server.Post(
            "/api/v1.0/cdk/game/submit-simple", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(_mutex);
                _posts.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
                res.set_content("{\"code\":0}", "application/json");
            });
        _server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = TryParseInt(req.matches[1].str()).value_or(500);
            res.set_content("status body", "text/plain");
        });
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _released.wait_for(lock, 10s, [this] { return _stopping; });
            res.set_content("too late", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'b'), "text/plain");
        });
        _server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length announced: the cap has to stop the download while it streams.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigBody) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64 * 1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        _server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xFF\xFE{}", "application/octet-stream");
        });
        _server.Get("/redirect/same",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        _server.Get("/redirect/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/redirect/loop");
        });
        _server.Get("/redirect/scheme", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        _server.Get("/redirect/host", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + FormatInt(_port) + "/hello");
        });
        _port =
            _server.bind_to_any_port("127.0.0.1"); // listening from here on: requests queue until accepted
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + FormatInt(_port) + path; }
    bool Listening() const { return _port > 0; }
    std::vector<Recorded> Posts() {
        std::lock_guard lock(_mutex);
        return _posts;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::vector<Recorded> _posts;
};

class HttpLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    LoopbackServer server;
    PostQueue queue;
    HttpClient client{queue.Poster()};                                  // 15 s
    HttpClient quick{queue.Poster(), {std::chrono::milliseconds(400)}}; // for requests meant to time out
};

TEST_F(HttpLoopbackTest, RepliesBecomeSuccessOnlyFor2xxWithACheckedBody) {
    struct Case {
        std::string path;
        HttpOptions options;
        int status;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"/hello", {}, 200, "", "你好, wall"},
        {"/status/404", {}, 404, "HTTP 404", "status body"},
        {"/status/500", {}, 500, "HTTP 500", "status body"},
        {"/big", {}, 0, "body too large", ""},
        {"/big-chunked", {}, 0, "body too large", ""},
        {"/big", {kHttpSaveBodyLimit}, 200, "", std::string(kBigBody, 'b')},
        {"/binary", {}, 200, "invalid UTF-8", ""},
        {"/redirect/same", {}, 200, "", "你好, wall"},
        {"/redirect/host", {}, 0, "redirect to another host refused", ""},
        {"/redirect/scheme", {}, 0, "redirect to another scheme refused", ""},
        {"/redirect/loop", {}, 0, "too many redirects", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = client.Get(server.Url(c.path), c.options);
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(queue.RunUntilDone(*request));
        EXPECT_EQ(request->Succeeded(), c.error.empty());
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), c.body);
    }
}

TEST_F(HttpLoopbackTest, PostSendsTheExactPathHeaderAndBodyBytes) {
    const std::string body = "{\"cdkey\":\"长城-2024\",\"sign\":\"ab12\"}";
    auto request = client.Post(server.Url("/api/v1.0/cdk/game/submit-simple"),
                               {{"Content-Type", "application/json"}}, body);
    ASSERT_TRUE(queue.RunUntilDone(*request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "{\"code\":0}");
    const auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].path, "/api/v1.0/cdk/game/submit-simple");
    EXPECT_EQ(posts[0].contentType, "application/json");
    EXPECT_EQ(posts[0].body, body);
}

TEST_F(HttpLoopbackTest, ServerThatNeverAnswersEndsInATimeout) {
    auto request = quick.Get(server.Url("/hang"));
    ASSERT_TRUE(queue.RunUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Error(), "timeout");
}

TEST_F(HttpLoopbackTest, RequestReleasedWhileRunningDeliversNoCompletion) {
    auto request = quick.Get(server.Url("/hang"));
    auto other = client.Get(server.Url("/hello"));
    std::this_thread::sleep_for(100ms); // the transfer is under way
    request->Release();
    ASSERT_TRUE(queue.RunUntilDone(*other)); // the client goes on serving other requests
    std::this_thread::sleep_for(500ms);      // past the 400 ms timeout
    for (int frame = 0; frame < 3; ++frame)
        queue.Drain();
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(other->Succeeded());
}

// A certificate for 127.0.0.1 signed by itself: right name, but no trusted issuer.
struct SelfSignedCertificate {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> cert{X509_new(), &X509_free};

    SelfSignedCertificate() {
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION* altName =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert.get(), altName, -1);
        X509_EXTENSION_free(altName);
        X509_sign(cert.get(), key.get(), EVP_sha256());
    }
};

TEST(HttpsLoopback, UntrustedCertificateIsRefused) {
    SelfSignedCertificate certificate;
    httplib::SSLServer server(certificate.cert.get(), certificate.key.get());
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("should not arrive", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    PostQueue queue;
    HttpClient client(queue.Poster());
    auto request = client.Get("https://127.0.0.1:" + FormatInt(port) + "/secret");
    const bool done = queue.RunUntilDone(*request);
    server.stop();
    thread.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(request->Error(), "certificate check failed");
    EXPECT_EQ(request->Body(), "");
    EXPECT_FALSE(served);
}

} // namespace
} // namespace engine

#else

TEST(HttpLoopback, NeedsCppHttplibLinkedIntoTheTests) {
    GTEST_SKIP() << "cpp-httplib is not linked into hanwall_tests (HANWALL_HAS_HTTPLIB unset)";
}

#endif
