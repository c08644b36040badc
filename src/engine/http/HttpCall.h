#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Hands a callable to the frame thread (the frame dispatcher's Post); must be safe to call from any thread.
using HttpPoster = std::function<void(std::function<void()>)>;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::size_t kHttpReplyBodyLimit = std::size_t{1024} * 1024;    // default cap on a reply body
inline constexpr std::size_t kHttpSaveBodyLimit = std::size_t{4} * 1024 * 1024; // cap for save files

struct HttpOptions {
    std::size_t maxBodyBytes = kHttpReplyBodyLimit; // a longer reply body fails with "body too large"
};

// One request as the caller made it.
struct HttpCall {
    std::string method; // "GET" or "POST"
    std::string url;
    HttpHeaders headers;
    std::string body;
    HttpOptions options;
};

// An answer from an in-process route. A non-empty error is a transport failure (the status is ignored).
struct HttpReply {
    int status = 200;
    std::string body;
    std::string error;

    static HttpReply Ok(std::string body) { return {200, std::move(body), {}}; }
    static HttpReply Status(int status, std::string body) { return {status, std::move(body), {}}; }
    static HttpReply Fail(std::string error) { return {0, {}, std::move(error)}; }
};

} // namespace engine
