/*
 * Runs transfers on one background thread through a libcurl multi handle. Callers queue transfers
 * and deadline watches under a mutex and wake the thread; Run takes them over into lists of its
 * own, opens an easy handle for each transfer, lets libcurl work and passes the outcome to the
 * HttpExchange. A redirect reopens the same Transfer with a new URL, after a check of the target.
 * Transfers must be closed before the multi handle is cleaned up, which fixes the order of
 * shutdown.
 */
#include "engine/http/CurlWorker.h"

#include "engine/http/CurlLibrary.h"
#include "engine/http/HttpExchange.h"
#include "engine/http/HttpText.h"
#include "engine/util/Text.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace engine::detail {
namespace {

constexpr int kMaxRedirects = 5;
constexpr long kIdleWaitMs = 20; // how late a release is noticed at worst; new requests wake the worker

// Scheme, host and port of an absolute URL as libcurl reads it; false when it cannot be parsed.
bool ParseOrigin(const CurlLibrary& curl, const std::string& url, std::string& scheme, std::string& host,
                 std::string& port) {
    CURLU* parsed = curl.url();
    if (!parsed)
        return false;
    bool ok = curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which, std::string& out, unsigned flags) {
        char* text = nullptr;
        // libcurl allocates the text, so it is copied and then released with libcurl's own free
        // function.
        if (curl.url_get(parsed, which, &text, flags) == CURLUE_OK && text) {
            out = text;
            curl.free_text(text);
        } else {
            out.clear();
        }
    };
    if (ok) {
        part(CURLUPART_SCHEME, scheme, 0);
        part(CURLUPART_HOST, host, 0);
        // The flag fills in the scheme's usual port when the URL names none, so an https URL
        // without a port equals one with port 443.
        part(CURLUPART_PORT, port, CURLU_DEFAULT_PORT);
        // Host names ignore case, but RedirectRefusal compares them as plain strings.
        host = AsciiToLower(host);
    }
    curl.url_cleanup(parsed);
    return ok;
}

// "" when following `to` from `from` is allowed, otherwise why not.
std::string RedirectRefusal(const CurlLibrary& curl, const std::string& from, const std::string& to) {
    // Open sends the caller's headers again on each hop. As every hop must keep scheme, host and
    // port, a chain of redirects keeps them too, and the headers stay with the origin first
    // called.
    std::string fromScheme, fromHost, fromPort, toScheme, toHost, toPort;
    if (!ParseOrigin(curl, from, fromScheme, fromHost, fromPort) ||
        !ParseOrigin(curl, to, toScheme, toHost, toPort))
        return "malformed redirect";
    if (fromScheme != toScheme)
        return "redirect to another scheme refused";
    if (fromHost != toHost || fromPort != toPort)
        return "redirect to another host refused";
    return {};
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request with its handle, header list and received body. libcurl holds raw pointers to this
// object and to its body text while the handle is open, so the object must stay at one address: it
// cannot be copied or moved, and the lists hold it by unique_ptr.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    HttpCall call;
    const CurlLibrary* curl = nullptr; // set with the multi handle before Open
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    bool tooLarge = false;
    int redirects = 0;

    Transfer(std::shared_ptr<HttpExchange> e, HttpCall c) : exchange(std::move(e)), call(std::move(c)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Close(); }

    void Close() {
        if (easy) {
            // The handle leaves the multi handle before it is destroyed, and the header list is
            // freed last because the easy handle refers to it. Cleared pointers make a second
            // Close do nothing.
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers)
            curl->slist_free_all(headers);
        headers = nullptr;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // The limit itself is allowed: with a limit of 100 and 90 bytes held, a chunk of 10 is
        // kept, while a chunk of 20 is refused whole.
        if (t.received.size() + bytes > t.exchange->MaxBodyBytes()) {
            t.tooLarge = true;
            return 0; // aborts the transfer with CURLE_WRITE_ERROR
        }
        t.received.append(data, bytes);
        return bytes;
    }

    // Creates and adds the easy handle for the current URL and method; "" or why it could not start.
    std::string Open() {
        // Open serves the first start and each redirect, so what the previous hop received must
        // not end up in front of the next body.
        Close();
        received.clear();
        tooLarge = false;
        // All hops share the exchange's one deadline. The cast rounds down, so less than 1 ms left
        // counts as a timeout; a 0 passed on to libcurl would mean no time limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(exchange->Deadline() -
                                                                                HttpExchange::Clock::now());
        if (left.count() <= 0)
            return "timeout";
        easy = curl->easy_init();
        if (!easy)
            return "out of memory";
        // Lets PerformTransfers get from a finished easy handle back to this object.
        curl->easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (curl->easy_setopt(easy, CURLOPT_URL, call.url.c_str()) != CURLE_OK)
            return "malformed URL";
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Keeps libcurl from using signals for timeouts, which does not work well in a program
        // with several threads.
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // redirects are checked and followed here
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        // Stops early when the size is announced; OnData enforces the same limit on bodies of
        // unknown length.
        curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange->MaxBodyBytes()));
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
        for (const auto& [name, value] : call.headers)
            headers = curl->slist_append(headers, (name + ": " + value).c_str());
        headers = curl->slist_append(headers, "Expect:"); // no 100-continue round trip for bigger bodies
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (call.method == "POST") {
            curl->easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy the body, so `call.body` must stay unchanged until the handle
            // is closed. The explicit size lets it contain NUL bytes.
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, call.body.data());
        } else {
            curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        // On failure `easy` stays set; Close releases it later, called by PerformTransfers or the
        // destructor.
        if (curl->multi_add_handle(multi, easy) != CURLM_OK)
            return "could not start the transfer";
        return {};
    }

    std::string ErrorText(CURLcode code) const {
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timeout";
        case CURLE_WRITE_ERROR:
            // A refusal by OnData comes back as a write error, and the flag tells it from other
            // causes.
            return tooLarge ? "body too large" : curl->easy_strerror(code);
        case CURLE_FILESIZE_EXCEEDED:
            return "body too large";
        case CURLE_COULDNT_CONNECT:
            return "connection failed";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "host not found";
        case CURLE_FILE_COULDNT_READ_FILE:
            return "file not found";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "certificate check failed";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "unsupported URL scheme";
        case CURLE_URL_MALFORMAT:
            return "malformed URL";
        default:
            return curl->easy_strerror(code);
        }
    }

    // Handles a finished easy transfer. Returns true when the exchange is answered, false when a
    // redirect was started.
    bool OnDone(CURLcode code) {
        // Only transport failures end here. A status such as 404 arrives with CURLE_OK and is
        // passed on as a normal answer.
        if (code != CURLE_OK) {
            exchange->Fail(ErrorText(code));
            return true;
        }
        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // File transfers have no response code, so the status would otherwise stay 0.
        if (UrlScheme(call.url) == "file")
            status = 200; // a file that was read whole
        char* location = nullptr;
        // A redirect status without a target is not followed and goes to the caller as an ordinary
        // answer.
        if (IsRedirect(status) && curl->easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
            location) {
            // Copied because the text belongs to the easy handle, which Open closes.
            std::string next = location;
            // The counter is raised first, so redirects 1 to 5 may be followed and the 6th is
            // refused.
            std::string refusal =
                ++redirects > kMaxRedirects ? "too many redirects" : RedirectRefusal(*curl, call.url, next);
            if (refusal.empty()) {
                call.url = std::move(next);
                // 303 always continues as GET, 301 and 302 only turn a POST into GET, and 307 and
                // 308 repeat the method and body.
                if (status == 303 || (call.method == "POST" && (status == 301 || status == 302))) {
                    call.method = "GET";
                    call.body.clear();
                }
                // An error from Open takes the same way out as a refusal.
                refusal = Open();
            }
            if (refusal.empty())
                return false;
            exchange->Fail(refusal);
            return true;
        }
        exchange->Finish(static_cast<int>(status), std::move(received), {});
        return true;
    }
};

// Runs the transfers libcurl has ready; answered ones close their handle, released ones are dropped.
void PerformTransfers(const CurlLibrary& curl, CURLM* multi, std::vector<std::unique_ptr<Transfer>>& active) {
    int running = 0;
    curl.multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is read before OnDone runs, since a redirect removes the handle and libcurl's
        // message does not outlive that.
        if (transfer && transfer->OnDone(message->data.result))
            transfer->Close();
    }
    // A null `easy` marks an answered transfer. A cancelled one may still be running; its
    // destructor detaches the handle.
    std::erase_if(active,
                  [](const std::unique_ptr<Transfer>& t) { return !t->easy || t->exchange->Cancelled(); });
}

// Fails the watched exchanges whose deadline passed; returns how long the worker may wait for the next one.
long WatchDeadlines(std::vector<std::shared_ptr<HttpExchange>>& watches) {
    const auto now = HttpExchange::Clock::now();
    long waitMs = kIdleWaitMs;
    std::erase_if(watches, [&](const std::shared_ptr<HttpExchange>& w) {
        if (w->Over())
            return true;
        if (w->Deadline() <= now) {
            w->Fail("timeout");
            return true;
        }
        // Rounded up so that 0.3 ms left waits 1 ms; rounding down to 0 would make the worker spin
        // until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(w->Deadline() - now).count();
        waitMs = std::min(waitMs, static_cast<long>(left));
        return false;
    });
    return waitMs;
}

} // namespace

// Shared by callers and the worker: while the thread runs, the queues, `stop` and both libcurl
// pointers are written only under `mutex`.
struct CurlWorker::State {
    std::mutex mutex;
    std::condition_variable wake; // before libcurl is loaded
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr; // made with the first transfer, on the worker
    bool stop = false;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<std::shared_ptr<HttpExchange>> incomingWatches;

    // Wakes the worker, waiting in libcurl or not. Called without the lock.
    void Wake() {
        CURLM* m = nullptr;
        {
            std::lock_guard lock(mutex);
            m = multi;
        }
        wake.notify_one();
        // `curl` is set before `multi` under the same lock, so a non-null `m` means `curl` can be
        // used here.
        if (m)
            curl->multi_wakeup(m);
    }
};

CurlWorker::CurlWorker() : _state(std::make_unique<State>()) {
    // Started in the body, when `_state` exists, because Run uses it at once.
    _thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stop = true;
    }
    _state->Wake();
    // After the join the worker no longer touches the state, and Run has closed its active
    // transfers. Transfers still queued were never opened and are dropped before the multi handle
    // goes.
    _thread.join();
    _state->incoming.clear();
    if (_state->multi)
        _state->curl->multi_cleanup(_state->multi);
}

void CurlWorker::StartTransfer(std::shared_ptr<HttpExchange> exchange, HttpCall call) {
    {
        std::lock_guard lock(_state->mutex);
        _state->incoming.push_back(std::make_unique<Transfer>(std::move(exchange), std::move(call)));
    }
    // Outside the locked block because Wake takes the same mutex, which is not recursive.
    _state->Wake();
}

void CurlWorker::WatchDeadline(std::shared_ptr<HttpExchange> exchange) {
    {
        std::lock_guard lock(_state->mutex);
        _state->incomingWatches.push_back(std::move(exchange));
    }
    _state->Wake();
}

// Each pass takes over the queues, moves transfers forward, fails overdue watches and then waits,
// at most until the nearest deadline.
void CurlWorker::Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<std::shared_ptr<HttpExchange>> watches;
    std::string unavailable; // why libcurl could not be loaded
    for (;;) {
        {
            std::lock_guard lock(_state->mutex);
            if (_state->stop)
                break;
            // libcurl is loaded with the first transfer: in-process requests and deadlines do not need it.
            if (!_state->incoming.empty() && !_state->multi && unavailable.empty()) {
                // Once `unavailable` is filled this is not tried again, and later transfers fail
                // with the same reason.
                _state->curl = CurlLibrary::Get(unavailable);
                if (_state->curl) {
                    _state->multi = _state->curl->multi_init();
                    if (!_state->multi)
                        unavailable = "libcurl could not start";
                }
            }
            for (auto& t : _state->incoming) {
                if (!_state->multi) {
                    t->exchange->Fail("HTTP unavailable (" + unavailable + ")");
                    continue;
                }
                t->curl = _state->curl;
                t->multi = _state->multi;
                if (std::string problem = t->Open(); !problem.empty())
                    t->exchange->Fail(problem);
                else
                    active.push_back(std::move(t));
            }
            // Started transfers have been moved out; destroying the rest closes a handle that Open
            // left behind.
            _state->incoming.clear();
            for (auto& w : _state->incomingWatches)
                watches.push_back(std::move(w));
            _state->incomingWatches.clear();
        }

        CURLM* multi = _state->multi; // only this thread sets it
        const CurlLibrary* curl = _state->curl;
        if (multi)
            PerformTransfers(*curl, multi, active);
        else
            std::erase_if(active, [](const std::unique_ptr<Transfer>& t) {
                return !t->easy || t->exchange->Cancelled();
            });
        const long waitMs = WatchDeadlines(watches);
        if (multi) {
            // Returns early on socket activity or a wakeup; a wakeup sent before the poll begins
            // still ends it.
            curl->multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
        } else {
            std::unique_lock lock(_state->mutex);
            // The condition is checked under the lock before waiting, so work queued just before
            // is not missed.
            _state->wake.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
                return _state->stop || !_state->incoming.empty() || !_state->incomingWatches.empty();
            });
        }
    }
    // Detaches the handles while the multi handle still exists; the destructor cleans that up
    // after the join.
    active.clear();
}

} // namespace engine::detail
