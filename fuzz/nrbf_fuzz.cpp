// libFuzzer target for the save-file reader (built by fuzz/run.sh with clang, not by the default
// build). Any input must give a value or an error, never a crash, a leak or undefined behaviour;
// a value that was read must write back to bytes that read as the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/nrbf.h"

using namespace engine::nrbf;

static void checkRoundTrip(const Value& v) {
  std::string once = encode(v);
  auto again = decode(once, shapeOf(v));
  if (!again || encode(*again.value) != once) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto any = decodeAny(bytes)) checkRoundTrip(*any.value);
  // Each expected shape takes its own path through the reader.
  for (int s = 0; s < 9; ++s)
    if (auto d = decode(bytes, static_cast<Shape>(s))) checkRoundTrip(*d.value);
  return 0;
}
