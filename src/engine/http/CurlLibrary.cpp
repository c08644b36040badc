/*
 * Loads libcurl at run time into a table of function pointers. The first Get opens the library,
 * binds the symbols by name and initialises libcurl; later calls reuse that outcome. A failed load
 * is therefore not tried again, and its reason is handed out each time.
 */
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::detail {
namespace {

// Outcome of the one load; `calls` may be partly filled while `ok` is false, so Get hands it out
// only when `ok` is set.
struct Loaded {
    CurlLibrary calls{};
    bool ok = false;
    std::string why;
};

// The cast takes its type from the field passed as `out`, so a field whose signature differs from
// the library's function would still compile.
template <class F> bool Bind(void* library, const char* name, F& out, std::string& why) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        why = std::string("libcurl has no ") + name;
        return false;
    }
    out = reinterpret_cast<F>(symbol);
    return true;
}

Loaded LoadLibrary() {
    Loaded loaded;
    // RTLD_NOW resolves the library's own references here, so an unresolved one fails the load and
    // not a later call.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        loaded.why = std::string("cannot load libcurl: ") + (error ? error : "unknown error");
        return loaded;
    }
    // Kept loaded for the rest of the run: its threads and handles may live until exit.
    CurlLibrary& c = loaded.calls;
    std::string& why = loaded.why;
    // Stops at the first missing symbol, so `why` names that one.
    loaded.ok = Bind(library, "curl_global_init", c.global_init, why) &&
                Bind(library, "curl_easy_init", c.easy_init, why) &&
                Bind(library, "curl_easy_setopt", c.easy_setopt, why) &&
                Bind(library, "curl_easy_getinfo", c.easy_getinfo, why) &&
                Bind(library, "curl_easy_cleanup", c.easy_cleanup, why) &&
                Bind(library, "curl_easy_strerror", c.easy_strerror, why) &&
                Bind(library, "curl_multi_init", c.multi_init, why) &&
                Bind(library, "curl_multi_add_handle", c.multi_add_handle, why) &&
                Bind(library, "curl_multi_remove_handle", c.multi_remove_handle, why) &&
                Bind(library, "curl_multi_perform", c.multi_perform, why) &&
                Bind(library, "curl_multi_info_read", c.multi_info_read, why) &&
                Bind(library, "curl_multi_poll", c.multi_poll, why) &&
                Bind(library, "curl_multi_wakeup", c.multi_wakeup, why) &&
                Bind(library, "curl_multi_cleanup", c.multi_cleanup, why) &&
                Bind(library, "curl_slist_append", c.slist_append, why) &&
                Bind(library, "curl_slist_free_all", c.slist_free_all, why) &&
                Bind(library, "curl_url", c.url, why) && Bind(library, "curl_url_set", c.url_set, why) &&
                Bind(library, "curl_url_get", c.url_get, why) &&
                Bind(library, "curl_url_cleanup", c.url_cleanup, why) &&
                Bind(library, "curl_free", c.free_text, why);
    // Runs inside the one-time load, before the table is given to a caller.
    if (loaded.ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.why = "libcurl did not initialise";
    }
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
    static const Loaded loaded = LoadLibrary(); // once, thread-safe
    if (!loaded.ok) {
        why = loaded.why;
        return nullptr;
    }
    return &loaded.calls;
}

} // namespace engine::detail
