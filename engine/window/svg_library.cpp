#include "engine/window/svg_library.h"

#include "engine/platform/shared_library.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

struct Loaded {
  SvgLibrary library;
  std::string error;  // empty when loaded
};

Loaded open() {
  Loaded loaded;
  SharedLibrary rsvg;
  std::string& error = loaded.error;
  if (!rsvg.open(HORROR_SONAME_RSVG, error)) return loaded;
#define HORROR_SVG_LOOKUP(name) \
  if (!rsvg.find(#name, loaded.library.name, error)) return loaded;
  HORROR_SVG_FUNCTIONS(HORROR_SVG_LOOKUP)
#undef HORROR_SVG_LOOKUP
  return loaded;
}

}  // namespace

const SvgLibrary* SvgLibrary::load(std::string& error) {
  static const Loaded loaded = [] {
    Loaded l = open();
    if (!l.error.empty()) log::error("Pictures: the SVG library cannot be used: {}; SVG pictures are not drawn", l.error);
    return l;
  }();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
