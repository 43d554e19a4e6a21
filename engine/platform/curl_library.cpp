#include "engine/platform/curl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

std::string open(CurlLibrary& table) {
  SharedLibrary curl;
  std::string error;
  if (!curl.open(HORROR_SONAME_CURL, error)) return error;
#define HORROR_CURL_LOOKUP(name) \
  if (!curl.find(#name, table.name, error)) return error;
  HORROR_CURL_FUNCTIONS(HORROR_CURL_LOOKUP)
#undef HORROR_CURL_LOOKUP
  if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "the HTTP library cannot start";
  return "";
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
  return openOnce<CurlLibrary>(open, "HTTP", "the game stays offline", error);
}

}  // namespace engine
