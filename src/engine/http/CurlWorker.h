#pragma once

#include "engine/http/HttpCall.h"

#include <memory>
#include <thread>

namespace engine::detail {

class HttpExchange;

// One thread driving libcurl transfers (http, https, file) and the deadlines of in-process requests.
// Results go to each exchange, which posts them to the frame thread. Destroying the worker drops
// everything still running without delivering it.
class CurlWorker {
public:
    CurlWorker();
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void StartTransfer(std::shared_ptr<HttpExchange> exchange, HttpCall call);
    // Fails the exchange with "timeout" at its deadline unless it is answered or cancelled first.
    void WatchDeadline(std::shared_ptr<HttpExchange> exchange);

private:
    struct State;
    void Run();

    std::unique_ptr<State> _state;
    std::thread _thread;
};

} // namespace engine::detail
