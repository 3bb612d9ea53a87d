#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"

namespace {
class ContactCounter : public Behaviour {
 public:
  int calls = 0;
  void OnTriggerEnter2D(GameObject*) override { ++calls; }
  void OnTriggerStay2D(GameObject*) override { ++calls; }
  void OnTriggerExit2D(GameObject*) override { ++calls; }
};
}  // namespace

// One fixed step of a level-sized scene: 100 box colliders on a 10 x 10 grid,
// 20 of them sweeping back and forth across their neighbours, every one
// listening for contacts.
static void BM_PhysicsStep(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  std::vector<Transform*> moving;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = world.CreateObject("box" + std::to_string(i));
    o->transform()->SetLocalPosition({static_cast<float>(i % 10) * 1.5f, static_cast<float>(i / 10) * 1.5f, 0});
    o->AddComponent<BoxCollider2D>();
    o->Attach(std::make_unique<ContactCounter>());
    if (i % 5 == 0) moving.push_back(o->transform());
  }
  PhysicsWorld& physics = world.Module<PhysicsWorld>();
  int step = 0;
  for (auto _ : state) {
    const float dx = 0.05f * std::sin(static_cast<float>(step++) * 0.1f) * 15;
    for (Transform* t : moving) t->SetLocalPosition(t->localPosition() + Vec3(dx * 0.1f, 0, 0));
    physics.Step();
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep);
