#include "core/custom_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/log.h"

namespace game {

std::string qualifiedTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  // The mangled name still names the type uniquely when the demangler cannot help.
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void reportMissingWindow(const std::type_info& type) {
  engine::log::error("The scene has no {} window; it is not shown", qualifiedTypeName(type));
}

}  // namespace game
