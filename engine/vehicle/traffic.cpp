/*
 * Fills the roads around the player with cars and walkers and moves them from node to node. The
 * manager's update waits out the interval, picks a random node at the right distance and out of
 * view, and hands it with a linked neighbour to spawnAt, which copies a template and sets the
 * copy's route. From then on a TrafficCar moves itself in the fixed update, reading the manager's
 * nodes, links and player each step, so changes to the graph reach cars already on the road. The
 * live counts only go up here, so spawning stops at the maximum until other code lowers them.
 */
#include "engine/vehicle/traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/data/prefab.h"
#include "engine/render/camera.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_parts.h"

namespace engine {

namespace {

constexpr float kKmhToMetresPerSecond = 1.0f / 3.6f;
constexpr float kStopAhead = 7;     // metres: the player this close ahead stops a car
constexpr float kTurnSlowdown = 6;  // metres before a node where a car slows down
constexpr int kSpawnTries = 8;

// Tests the point against the viewport widened by a tenth on each side, so that a car whose centre
// is just off screen does not pop into view. Only the frustum counts: a point hidden behind a
// building is still seen. With no main camera nothing is.
bool seenByMainCamera(Vec3 p) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vec3 v = cam->worldToViewportPoint(p);
  return v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

}  // namespace

void TrafficManager::fields(Fields& f) {
  f("player", player);
  f("chaseCamera", chaseCamera);
  f("orbitCamera", orbitCamera);
  f("liveVehicles", liveVehicles);
  f("livePedestrians", livePedestrians);
  f("maxVehicles", maxVehicles);
  f("spawnMin", spawnMin);
  f("spawnMax", spawnMax);
  f("spawnInterval", spawnInterval);
  f("nodes", nodes);
  f("links", links);
  f("templates", templates);
  f("walkerTemplates", walkerTemplates);
  f("maxPedestrians", maxPedestrians);
}

TrafficManager* TrafficManager::find() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->findObjectOfType<TrafficManager>() : nullptr;
}

std::vector<int> TrafficManager::neighbours(int node) const {
  std::vector<int> out;
  const int n = static_cast<int>(nodes.size());
  // Stops before an unpaired last index and skips links to nodes that do not exist. With links [0,
  // 1, 1, 2], node 1 gives {0, 2}; a link listed twice gives its neighbour twice, which doubles
  // its chance in the random picks.
  for (std::size_t i = 0; i + 1 < links.size(); i += 2) {
    const int a = links[i], b = links[i + 1];
    if (a < 0 || b < 0 || a >= n || b >= n) continue;
    if (a == node) out.push_back(b);
    else if (b == node) out.push_back(a);
  }
  return out;
}

Object* TrafficManager::spawnAt(int node, int next, bool walker) {
  std::vector<Ref<Object>>& from = walker ? walkerTemplates : templates;
  int& turn = walker ? nextWalker_ : nextTemplate_;
  if (from.empty()) return nullptr;
  const std::vector<int> around = neighbours(node);
  // This also turns away a node outside the list, since neighbours returns nothing for it; the
  // index into nodes below relies on that.
  if (std::find(around.begin(), around.end(), next) == around.end()) return nullptr;
  for (std::size_t tries = 0; tries < from.size(); ++tries) {
    // The turn counter lives on between calls, so templates come round in order, and empty entries
    // are passed over. With three templates and the second unset, the copies come from 0, 2, 0, 2.
    // After one full round without a usable template the call gives up.
    Object* original = from[static_cast<std::size_t>(turn++) % from.size()].get();
    if (!original) continue;
    InstantiateOptions at;
    at.position = nodes[static_cast<std::size_t>(node)];
    Object* copy = instantiate(*original, at);
    if (!copy) return nullptr;
    // A copy without a TrafficCar is still activated and counted; it just gets no route.
    if (auto* car = copy->getComponent<TrafficCar>()) {
      car->from = node;
      car->to = next;
    }
    copy->setActive(true);
    ++(walker ? livePedestrians : liveVehicles);
    return copy;
  }
  return nullptr;
}

void TrafficManager::onUpdate() {
  // The time is zeroed only by a successful spawn, so a failed turn is tried again on the next
  // frame instead of after another interval.
  sinceSpawn_ += Time::deltaTime();
  if (!player || nodes.empty() || sinceSpawn_ < spawnInterval) return;
  // Cars first, then walkers; one a turn.
  if (liveVehicles < maxVehicles && spawnAround(false)) sinceSpawn_ = 0;
  else if (livePedestrians < maxPedestrians && spawnAround(true)) sinceSpawn_ = 0;
}

bool TrafficManager::spawnAround(bool walker) {
  const Vec3 centre = player->transform().position();
  // A bounded number of random picks keeps the cost of a frame small; finding nothing just means
  // another go on a later frame.
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    const int node = Random::range(0, static_cast<int>(nodes.size()));
    const Vec3 p = nodes[static_cast<std::size_t>(node)];
    const float d = (p - centre).length();
    if (d < spawnMin || d > spawnMax || seenByMainCamera(p)) continue;
    const std::vector<int> around = neighbours(node);
    if (around.empty()) continue;
    return spawnAt(node, around[static_cast<std::size_t>(Random::range(0, static_cast<int>(around.size())))], walker) != nullptr;
  }
  return false;
}

void TrafficCar::fields(Fields& f) {
  f("cruise", cruise);
  f("lane", lane);
  f("from", from);
  f("to", to);
}

void TrafficCar::onFixedUpdate() {
  if (!manager_) manager_ = TrafficManager::find();
  TrafficManager* manager = manager_.get();
  if (!manager) return;
  const int n = static_cast<int>(manager->nodes.size());
  // A car that was never given a route (-1, -1) stands still here.
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
  const float dt = static_cast<float>(Time::fixedDeltaTime());
  Vec3 a = manager->nodes[static_cast<std::size_t>(from)];
  Vec3 b = manager->nodes[static_cast<std::size_t>(to)];
  float length = (b - a).length();
  if (length < 1e-3f) return;

  Transform& t = object().transform();
  float target = cruise;
  // Halves the speed for the last 6 metres before a node, so 30 km/h becomes 15.
  if (length - along_ < kTurnSlowdown) target = cruise * 0.5f;
  if (manager->player) {
    const Vec3 d = manager->player->transform().position() - t.position();
    const float ahead = dot(d, t.forward());
    const float side = std::fabs(dot(d, t.right()));
    // The player must be in a strip 2.5 metres to either side of the car. Braking at 20 km/h a
    // second, a car doing 30 stops in 1.5 seconds over about 6.25 metres, just inside the 7 metre
    // trigger; a faster cruise or gentler braking uses up that margin.
    if (ahead > 0 && ahead < kStopAhead && side < 2.5f) target = 0;
  }
  speed = moveTowards(speed, target, 20 * dt);  // km/h a second
  along_ += speed * kKmhToMetresPerSecond * dt;
  if (along_ >= length) {
    // On to the next road: any but the way back, unless the road ends here.
    std::vector<int> next = manager->neighbours(to);
    if (next.size() > 1) next.erase(std::remove(next.begin(), next.end(), from), next.end());
    // Carries the overshoot onto the next road: at 50.2 metres along a 50 metre road the car
    // starts 0.2 metres into the next one. This has to use the old length, before it is replaced
    // below.
    along_ -= length;
    from = to;
    to = next.empty() ? from : next[static_cast<std::size_t>(Random::range(0, static_cast<int>(next.size())))];
    a = manager->nodes[static_cast<std::size_t>(from)];
    b = manager->nodes[static_cast<std::size_t>(to)];
    length = (b - a).length();
    if (length < 1e-3f) return;
    // One step passes at most one node, so an overshoot longer than the new road is held at its
    // end.
    along_ = std::min(along_, length);
  }
  const Vec3 dir = (b - a) / length;
  const Vec3 right = cross(Vec3::up(), dir);
  // The position is rebuilt from the graph and along_ each step, so anything else that moves the
  // object is overridden. For a road along +Z, right is +X.
  t.setPosition(a + dir * along_ + right * lane);
  t.setRotation(Quat::lookRotation(dir));
  if (auto* brain = object().getComponent<VehicleAI>()) {
    brain->status = VehicleAI::Traffic;
    brain->speed = speed;
  }
}

}  // namespace engine
