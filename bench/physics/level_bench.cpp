// The physics and navigation hot paths on a level of the game's size: three floors of 60 x 40 m,
// each a grid of rooms with doors, joined by stairs outside the east wall.
//   NavMeshBuild   building the navigation mesh of the whole level
//   SightRays      100 monster sight rays (18 m, as the monsters cast them) between random places
//   SightRaysAtPlayer  four monsters' looks at the player, both moving between looks
//   AgentStep      one Navigation step of 4 agents walking between far rooms (time per agent)
//   StepWalking    one frame of a character walking the rooms, a monster and doors moving
//   CharacterMove  one move of the player's character: along a floor, up a sill, into a wall
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

constexpr float kFloorHeight = 3.0f;

void addStatic(Runtime& rt, Vec3 center, Vec3 size) {
  Object* o = rt.createObject("Geometry");
  o->transform().setPosition(center);
  o->setNavigationStatic(true);
  o->addComponent<BoxCollider>()->size = size;
}

// A wall along x or z from `from` to `to` (metres along it), with 2 m door gaps at `doors`.
void addWall(Runtime& rt, bool alongX, float at, float from, float to, float y, std::vector<float> doors) {
  doors.push_back(to + 1);
  float start = from;
  for (float door : doors) {
    float end = std::min(door - 1, to);
    if (end > start) {
      float mid = (start + end) / 2, len = end - start;
      if (alongX) addStatic(rt, {mid, y + 1.4f, at}, {len, 2.8f, 0.2f});
      else addStatic(rt, {at, y + 1.4f, mid}, {0.2f, 2.8f, len});
    }
    start = door + 1;
  }
}

void buildLevel(Runtime& rt) {
  rt.beginActivationBatch();
  for (int f = 0; f < 3; ++f) {
    float y = kFloorHeight * static_cast<float>(f);
    addStatic(rt, {30, y - 0.1f, 20}, {60, 0.2f, 40});
    for (int i = 1; i < 6; ++i) addWall(rt, false, 10.0f * static_cast<float>(i), 0, 40, y, {5, 25});
    for (int j = 1; j < 4; ++j) addWall(rt, true, 10.0f * static_cast<float>(j), 0, 60, y, {5, 35, 55});
    addWall(rt, true, 0, 0, 60, y, {});
    addWall(rt, true, 40, 0, 60, y, {});
    addWall(rt, false, 0, 0, 40, y, {});
    if (f < 2) {
      // Twelve steps of 0.25 m along +z beside the east wall, from this floor to the next.
      float z0 = f == 0 ? 0.0f : 20.0f;
      for (int s = 0; s < 12; ++s) {
        float top = 0.25f * static_cast<float>(s + 1), from = z0 + static_cast<float>(s);
        addStatic(rt, {62, y + top / 2, (from + z0 + 12) / 2}, {4, top, z0 + 12 - from});
      }
    }
  }
  rt.endActivationBatch();
}

void NavMeshBuild(benchmark::State& state) {
  Runtime rt;
  buildLevel(rt);
  NavWorld& nav = NavWorld::of(rt);
  for (auto _ : state) benchmark::DoNotOptimize(nav.buildFromScene());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);

void SightRays(benchmark::State& state) {
  Runtime rt;
  buildLevel(rt);
  PhysicsWorld& world = PhysicsWorld::of(rt);
  world.syncTransforms();
  struct Ray {
    Vec3 from, dir;
  };
  std::vector<Ray> rays;
  RandomSource random(11);
  while (rays.size() < 100) {
    float y = kFloorHeight * static_cast<float>(random.range(0, 3)) + 1.6f;
    Vec3 a{random.range(1.0f, 59.0f), y, random.range(1.0f, 39.0f)};
    Vec3 b{random.range(1.0f, 59.0f), y - 0.5f, random.range(1.0f, 39.0f)};
    if (distance(a, b) < 18) rays.push_back({a, b - a});
  }
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += world.raycast(r.from, r.dir, hit, 18.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["blocked"] = hits;
}
BENCHMARK(SightRays)->Unit(benchmark::kMicrosecond);

void SightRaysAtPlayer(benchmark::State& state) {
  Runtime rt;
  buildLevel(rt);
  // The player's capsule and four monsters' capsules on kinematic bodies, walking the ground floor.
  Object* player = rt.createObject("Player");
  player->transform().setPosition({25, 0, 15});
  auto* body = player->addComponent<CharacterController>();
  body->center = {0, 1, 0};
  body->radius = 0.3f;
  body->height = 1.8f;
  std::vector<Object*> monsters;
  for (int i = 0; i < 4; ++i) {
    Object* m = rt.createObject("Monster");
    m->transform().setPosition({5.0f + 12.0f * static_cast<float>(i), 0, 25});
    auto* c = m->addComponent<CapsuleCollider>();
    c->center = {0, 1, 0};
    m->addComponent<Rigidbody>()->isKinematic = true;
    monsters.push_back(m);
  }
  rt.stepFrames(2);
  PhysicsWorld& world = PhysicsWorld::of(rt);
  RandomSource random(12);
  int seen = 0, frame = 0;
  for (auto _ : state) {
    // The player and the monsters wander a little between looks, as they walk between frames.
    ++frame;
    player->transform().setPosition({random.range(2.0f, 58.0f), 0, random.range(2.0f, 38.0f)});
    monsters[static_cast<std::size_t>(frame % 4)]->transform().setPosition({random.range(2.0f, 58.0f), 0, random.range(2.0f, 38.0f)});
    seen = 0;
    // Each monster's look at the player's chest, up to 18 m.
    const Vec3 chest = player->transform().position() + Vec3{0, 1.4f, 0};
    for (Object* m : monsters) {
      const Vec3 eye = m->transform().position() + Vec3{0, 1.7f, 0};
      RaycastHit hit;
      if (world.raycast(eye, chest - eye, hit, 18.0f) && hit.object == player) ++seen;
    }
    benchmark::DoNotOptimize(seen);
  }
  state.counters["seen"] = seen;
}
BENCHMARK(SightRaysAtPlayer)->Unit(benchmark::kMicrosecond);

void AgentStep(benchmark::State& state) {
  Runtime rt;
  buildLevel(rt);
  NavWorld& nav = NavWorld::of(rt);
  nav.buildFromScene();
  const Vec3 ends[4][2] = {{{5, 0, 5}, {55, 0, 35}}, {{55, 0, 5}, {5, 0, 35}}, {{5, 0, 15}, {55, 0, 25}}, {{35, 0, 5}, {25, 0, 35}}};
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    Object* o = rt.createObject("Agent");
    o->transform().setPosition(ends[i][0]);
    agents.push_back(o->addComponent<NavMeshAgent>());
    agents.back()->setDestination(ends[i][1]);
  }
  std::vector<int> leg(4, 1);
  for (auto _ : state) {
    nav.step(1.0f / 60.0f);
    for (int i = 0; i < 4; ++i)
      if (!agents[i]->pathPending() && agents[i]->remainingDistance() < 0.5f) {
        leg[i] ^= 1;
        agents[i]->setDestination(ends[i][leg[i]]);
      }
  }
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AgentStep)->Unit(benchmark::kMicrosecond);


// Walks a character through the rooms of the level (moved each frame by a component), with a
// monster (a moved capsule carrying a 4 m waking zone) circling the middle floor, a zone in each
// room and a few kinematic doors swinging: one frame of 20 ms, one physics step.
struct Pacer : Component {
  CharacterController* body = nullptr;
  float angle = 0;
  void onUpdate() override {
    angle += 0.01f;
    body->move(Vec3{std::cos(angle), 0, std::sin(angle)} * 0.08f + Vec3{0, -0.2f, 0});
  }
};

struct Circler : Component {
  Vec3 centre{};
  float angle = 0;
  void onUpdate() override {
    angle += 0.02f;
    transform().setPosition(centre + Vec3{std::cos(angle) * 8, 0, std::sin(angle) * 8});
  }
};

struct Swinger : Component {
  float angle = 0;
  void onUpdate() override {
    angle += 1;
    transform().setLocalEulerAngles({0, 45 + 45 * std::sin(angle * kDegToRad), 0});
  }
};

void StepWalking(benchmark::State& state) {
  Runtime rt;
  rt.setFrameDelta(0.02);
  buildLevel(rt);
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 4; ++j) {
        Object* zone = rt.createObject("Zone");
        zone->transform().setPosition({10.0f * i + 5, kFloorHeight * f + 1.4f, 10.0f * j + 5});
        auto* box = zone->addComponent<BoxCollider>();
        box->size = {9, 2.8f, 9};
        box->isTrigger = true;
      }
  for (int d = 0; d < 6; ++d) {
    Object* door = rt.createObject("Door");
    door->transform().setPosition({10.0f * (d + 1), 1.4f, 5});
    door->addComponent<BoxCollider>()->size = {0.05f, 2.6f, 1.8f};
    door->addComponent<Rigidbody>()->isKinematic = true;
    door->addComponent<Swinger>();
  }
  Object* monster = rt.createObject("Monster");
  monster->transform().setPosition({30, kFloorHeight, 20});
  monster->addComponent<CapsuleCollider>()->center = {0, 1, 0};
  monster->addComponent<Circler>()->centre = {30, kFloorHeight, 20};
  Object* wake = rt.createObject("Wake Zone", monster);
  wake->transform().setLocalPosition({0, 1, 0});
  auto* sphere = wake->addComponent<SphereCollider>();
  sphere->radius = 4;
  sphere->isTrigger = true;
  Object* player = rt.createObject("Player");
  player->transform().setPosition({15, 1.2f, 15});
  auto* controller = player->addComponent<CharacterController>();
  controller->center = {0, 1, 0};
  controller->radius = 0.3f;
  controller->height = 1.8f;
  player->addComponent<Pacer>()->body = controller;
  rt.stepFrames(50);
  for (auto _ : state) rt.step();
  state.counters["colliders"] = PhysicsWorld::of(rt).colliderCount();
}
BENCHMARK(StepWalking)->Unit(benchmark::kMicrosecond);

// The player's walk as the first-person controller drives it (2.5 m/s, frames of 1/60 s, a small
// push down while grounded, gravity in the air) through the ground floor's east room: over a
// 10 cm sill (a step up, and down again by falling), then slanting into the south wall and
// sliding along it until the corner holds it; then back to the start.
void CharacterMove(benchmark::State& state) {
  Runtime rt;
  buildLevel(rt);
  addStatic(rt, {53.5f, 0.05f, 5}, {1, 0.1f, 8});  // the sill
  const Vec3 start{51, 0, 7};
  const Vec3 route[] = {{56, 0, 4}, {58, 0, -1}};
  constexpr int kLegs = sizeof(route) / sizeof(route[0]);
  Object* player = rt.createObject("Player");
  player->transform().setPosition(start);
  auto* body = player->addComponent<CharacterController>();
  body->center = {0, 1, 0};
  body->radius = 0.3f;
  body->height = 1.8f;
  rt.stepFrames(2);
  constexpr float dt = 1.0f / 60.0f;
  float fall = 0, best = 1e9f;
  int leg = 0, stuck = 0, laps = 0;
  for (auto _ : state) {
    Vec3 at = player->transform().position();
    Vec3 to = route[leg] - at;
    to.y = 0;
    float left = to.length();
    // The next leg once this one's end is reached, or once a wall has held the walk for a while.
    stuck = left < best - 0.01f ? 0 : stuck + 1;
    best = std::min(best, left);
    if (left < 0.15f || stuck > 20) {
      stuck = 0;
      best = 1e9f;
      if (++leg == kLegs) {
        leg = 0;
        ++laps;
        body->teleport(start);
        fall = 0;
        continue;
      }
    }
    fall = body->isGrounded() ? -2.0f : fall - 20 * dt;
    Vec3 walk = left > 0 ? to / left * 2.5f : Vec3{};
    benchmark::DoNotOptimize(body->move((walk + Vec3{0, fall, 0}) * dt));
  }
  state.counters["laps"] = laps;
}
BENCHMARK(CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
