#include "engine/platform/curl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool findAll(const SharedLibrary& library, CurlLibrary& table, std::string& error) {
#define HORROR_LOOKUP(name) \
  if (!library.find(#name, table.name, error)) return false;
  HORROR_CURL_FUNCTIONS(HORROR_LOOKUP)
#undef HORROR_LOOKUP
  // Started once, here, before any request: it is not safe to start while other threads run.
  if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = "the HTTP library cannot start";
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
  return openOnce<CurlLibrary>(HORROR_SONAME_CURL, findAll, "HTTP", "the game stays offline", error);
}

}  // namespace engine
