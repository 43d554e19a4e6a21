#pragma once
// The HTTP library (libcurl), opened when the game makes its first request rather than at start:
// with what it pulls in (TLS, name lookup, compression, ...) it is some thirty shared libraries
// that a run which never goes online would load for nothing.
//
// CurlLibrary::load() opens it once per process by the file name the build found, starts it
// (curl_global_init) and looks up every function the HTTP client calls, typed from the library's
// own header. When it cannot be opened the game logs it once and every request fails as a
// network error with that message. Private to engine/platform.
//
// The header's compile-time checks of curl_easy_setopt's arguments work only on direct calls, so
// they are off here; every option the client sets passes a long, a curl_off_t, a pointer or a
// callback of the documented type.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <string>

namespace engine {

#define HORROR_CURL_FUNCTIONS(X) \
  X(curl_global_init)            \
  X(curl_easy_init)              \
  X(curl_easy_setopt)            \
  X(curl_easy_getinfo)           \
  X(curl_easy_strerror)          \
  X(curl_easy_cleanup)           \
  X(curl_slist_append)           \
  X(curl_slist_free_all)         \
  X(curl_multi_init)             \
  X(curl_multi_add_handle)       \
  X(curl_multi_remove_handle)    \
  X(curl_multi_perform)          \
  X(curl_multi_info_read)        \
  X(curl_multi_cleanup)

struct CurlLibrary {
#define HORROR_CURL_POINTER(name) decltype(&::name) name = nullptr;
  HORROR_CURL_FUNCTIONS(HORROR_CURL_POINTER)
#undef HORROR_CURL_POINTER

  // The opened and started library, or null with `error` set (the same message every time).
  // The first call opens it; later calls are free. Thread-safe.
  static const CurlLibrary* load(std::string& error);
};

}  // namespace engine
