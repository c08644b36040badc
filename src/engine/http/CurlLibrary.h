#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::detail {

// libcurl's calls, loaded on first use: a run that sends no request never loads the library (nor the
// many libraries it needs), which keeps start-up short.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* easy);
    const char* (*easy_strerror)(CURLcode code);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned count, int timeoutMs,
                            int* ret);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLU* (*url)();
    CURLUcode (*url_set)(CURLU* url, CURLUPart part, const char* content, unsigned flags);
    CURLUcode (*url_get)(const CURLU* url, CURLUPart part, char** content, unsigned flags);
    void (*url_cleanup)(CURLU* url);
    void (*free_text)(void* p);

    // The library, loaded and initialised once (thread-safe); nullptr when it cannot be loaded, with the
    // reason in `why`.
    static const CurlLibrary* Get(std::string& why);
};

} // namespace engine::detail
