#pragma once

#include "engine/http/HttpCall.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class HttpRequest;

// Makes HTTP requests. The result never arrives inside the call: it is delivered on the frame thread.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {}) {
        return Send({"GET", std::move(url), {}, {}, options});
    }
    std::shared_ptr<HttpRequest> Post(std::string url, HttpHeaders headers, std::string body,
                                      HttpOptions options = {}) {
        return Send({"POST", std::move(url), std::move(headers), std::move(body), options});
    }

    // Starts one request; never null, never done on return.
    virtual std::shared_ptr<HttpRequest> Send(HttpCall call) = 0;
};

} // namespace engine
