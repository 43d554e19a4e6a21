/*
 * Registers the test component classes, the built-in meshes and a picture in the global registries
 * on the first call, and returns at once on each later one.
 */
#include "test_components.h"

namespace datatest {

void registerTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = engine::ComponentRegistry::global();
  r.add<Lamp>("Lamp");
  r.add<Sound>("Sound");
  r.add<Everything>("Everything");
  r.add<Holder>("Holder");
  r.add<Recorder>("Recorder");
  auto& assets = engine::AssetRegistry::global();
  engine::registerBuiltinMeshes(assets);
  auto stripes = std::make_shared<Picture>();
  stripes->setName("Stripes");
  assets.add(Picture::kKind, stripes);
}

}  // namespace datatest
