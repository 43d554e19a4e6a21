/*
 * Turns blip positions into dial coordinates on request, measuring each enabled blip from the
 * centre object along its flattened heading, and registers both components by name for scene
 * files.
 */
#include "engine/radar/radar.h"

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"

namespace engine {

void RadarBlip::fields(Fields& f) { f("color", color); }

void RadarDisplay::fields(Fields& f) {
  f("center", center);
  f("range", range);
}

std::vector<RadarContact> RadarDisplay::contacts() const {
  std::vector<RadarContact> out;
  Object* c = center.get();
  if (!c || !c->activeInHierarchy()) return out;
  const Transform& t = c->transform();
  Vec3 origin = t.position();
  // The heading across the floor: the centre's forward with its tilt taken out.
  Vec3 ahead = t.forward();
  ahead.y = 0;
  float len = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
  // A centre looking straight up or down has no heading left, so a fixed one avoids dividing by
  // nearly zero.
  ahead = len > kEpsilon ? ahead / len : Vec3::forward();
  // A quarter turn of the heading: ahead (1, 0, 0) gives right (0, 0, -1), so a blip 3 m towards
  // -z gets offset (3, 0).
  Vec3 right{ahead.z, 0, -ahead.x};
  for (RadarBlip* blip : runtime().findObjectsOfType<RadarBlip>()) {
    if (!blip->enabled()) continue;
    Vec3 d = blip->transform().position() - origin;
    Vec2 offset{d.x * right.x + d.z * right.z, d.x * ahead.x + d.z * ahead.z};
    if (offset.length() > range) continue;
    out.push_back({blip, offset, d.y});
  }
  return out;
}

void registerRadarComponents(ComponentRegistry& registry) {
  registry.add<RadarBlip>("RadarBlip");
  registry.add<RadarDisplay>("RadarDisplay");
}

}  // namespace engine
