#include "engine/window/svg_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

std::string open(SvgLibrary& table) {
  SharedLibrary rsvg;
  std::string error;
  if (!rsvg.open(HORROR_SONAME_RSVG, error)) return error;
#define HORROR_SVG_LOOKUP(name) \
  if (!rsvg.find(#name, table.name, error)) return error;
  HORROR_SVG_FUNCTIONS(HORROR_SVG_LOOKUP)
#undef HORROR_SVG_LOOKUP
  return "";
}

}  // namespace

const SvgLibrary* SvgLibrary::load(std::string& error) {
  return openOnce<SvgLibrary>(open, "Pictures", "SVG pictures are not drawn", error);
}

}  // namespace engine
