#include "engine/platform/curl_library.h"

#include "engine/platform/shared_library.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

struct Loaded {
  CurlLibrary library;
  std::string error;  // empty when loaded
};

Loaded open() {
  Loaded loaded;
  SharedLibrary curl;
  std::string& error = loaded.error;
  if (!curl.open(HORROR_SONAME_CURL, error)) return loaded;
#define HORROR_CURL_LOOKUP(name) \
  if (!curl.find(#name, loaded.library.name, error)) return loaded;
  HORROR_CURL_FUNCTIONS(HORROR_CURL_LOOKUP)
#undef HORROR_CURL_LOOKUP
  if (loaded.library.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "the HTTP library cannot start";
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
  static const Loaded loaded = [] {
    Loaded l = open();
    if (!l.error.empty()) log::error("HTTP: {}; the game stays offline", l.error);
    return l;
  }();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
