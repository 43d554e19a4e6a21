#pragma once
// The town's traffic: cars that drive the road graph around the player, spawned out of the
// player's sight and counted while they live.
//
// TrafficManager (one per scene) holds the road graph: `nodes` (world points on the roads) and
// `links` (pairs of node indices, each a two-way road). While fewer than `maxVehicles` traffic
// cars live it puts a copy of one of its `templates` (in turn) on a road node between
// `spawnMin` and `spawnMax` metres from the player and not in view of the main camera, heading
// along one of the node's roads, at most one every `spawnInterval` seconds. Whoever removes a
// traffic car (the game, when it is far away) lowers `liveVehicles`; the manager only raises it.
// Walkers come the same way from `walkerTemplates`, up to `maxPedestrians`, counted in
// `livePedestrians`: they follow the roads too, on the pavement (their own `lane`), at a walk.
// It also holds the scene's `player` (the transform the traffic centres on; none: nothing
// spawns) and the two cameras the game switches between, `chaseCamera` and `orbitCamera`.
//
// TrafficCar moves its object along the links, `lane` metres to the right of the road's middle,
// at `cruise` km/h (slowing into turns), and at each node takes one of the roads on (never back,
// unless the road ends). It stops while the player stands within 7 m ahead of it. Its object is
// kinematic (it pushes bodies, nothing pushes it); it writes status 2 and its speed to the
// VehicleAI on its object when there is one.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {

class ChaseCamera;
class OrbitCamera;

class TrafficManager : public Component {
 public:
  Ref<Object> player;
  Ref<ChaseCamera> chaseCamera;
  Ref<OrbitCamera> orbitCamera;
  int liveVehicles = 0;
  int livePedestrians = 0;
  int maxVehicles = 8;
  float spawnMin = 40, spawnMax = 120;
  float spawnInterval = 0.5f;
  std::vector<Vec3> nodes;
  std::vector<int> links;  // node index pairs: [a0, b0, a1, b1, ...]
  std::vector<Ref<Object>> templates;
  std::vector<Ref<Object>> walkerTemplates;
  int maxPedestrians = 0;

  // The scene's manager, or null.
  static TrafficManager* find();
  // The nodes linked to `node`, in link order.
  std::vector<int> neighbours(int node) const;
  // Puts one traffic car (or walker) on `node` heading to `next` now (no distance or sight
  // test). Returns it, or null when there is no template or the nodes are not linked.
  Object* spawnAt(int node, int next, bool walker = false);

  void fields(Fields& f) override;
  void onUpdate() override;

 private:
  bool spawnAround(bool walker);
  float sinceSpawn_ = 0;
  int nextTemplate_ = 0, nextWalker_ = 0;
};

class TrafficCar : public Component {
 public:
  float cruise = 30;  // km/h
  float lane = 2;     // metres right of the road's middle
  int from = -1, to = -1;
  float speed = 0;    // km/h now

  void fields(Fields& f) override;
  void onFixedUpdate() override;

 private:
  Ref<TrafficManager> manager_;
  float along_ = 0;  // metres from `from` towards `to`
};

}  // namespace engine
