/*
 * Fills a table of SVG and drawing functions from one shared library, opened on demand.
 */
#include "engine/window/svg_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool findAll(const SharedLibrary& library, SvgLibrary& table, std::string& error) {
// Returns from findAll at the first missing symbol, leaving later pointers unset.
#define HORROR_LOOKUP(name) \
  if (!library.find(#name, table.name, error)) return false;
  HORROR_SVG_FUNCTIONS(HORROR_LOOKUP)
#undef HORROR_LOOKUP
  return true;
}

}  // namespace

const SvgLibrary* SvgLibrary::load(std::string& error) {
  return openOnce<SvgLibrary>(HORROR_SONAME_RSVG, findAll, "Pictures", "SVG pictures are not drawn", error);
}

}  // namespace engine
