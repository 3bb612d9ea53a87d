// Line renderers (stitches) and particle systems.
#include "platform/engine/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/particle_system.h"
#include "render_test_support.h"

namespace {
class LineTest : public RenderScene {};
class ParticleTest : public RenderScene {
 protected:
  // Set up as a scene would: the settings are in place before it wakes.
  ParticleSystem* Make(int burst, float lifetime) {
    world_->BeginBatch();
    auto* p = world_->CreateObject("Sparks")->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->burstCount = burst;
    p->lifetime = lifetime;
    world_->EndBatch();
    return p;
  }
  void Run(ParticleSystem* p, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) p->Simulate(1.0f / 60);
  }
};
}  // namespace

TEST_F(LineTest, PointsAreSetByIndexAndTheLineIsAStripOfItsWidth) {
  Screen::SetSize(192, 108);  // 10 pixels per unit
  auto* line = world_->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {-2, 1, -1});
  line->SetPosition(1, {2, 1, 0});
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  line->SetWidth(1, 1);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vec3(2, 1, 0));

  DrawList list;
  render().BuildDrawList(list, 192, 108);
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.indices().size(), 6u);
  // Half a unit either side of y = 1 (pixel row 44 counted down).
  EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 44 - 5);
  EXPECT_FLOAT_EQ(list.vertices()[1].position.y, 44 + 5);
  EXPECT_FLOAT_EQ(list.vertices()[2].position.x, 96 + 20);

  line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});  // a right-angle bend
  render().BuildDrawList(list, 192, 108);
  EXPECT_EQ(list.vertices().size(), 6u);
  EXPECT_EQ(list.indices().size(), 12u);
}

TEST_F(LineTest, ABlackLineIsDrawnBetweenItsPoints) {
  Screen::SetSize(192, 108);
  camera_->backgroundColor = Color::white();
  OffscreenBackend backend(192, 108);
  render().SetBackend(&backend);
  auto* line = world_->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {3, 3, 0}});
  line->SetColors(Color::black(), Color::black());
  line->SetWidth(0.4f, 0.4f);
  render().RenderNow();
  EXPECT_TRUE(ColorNear(PixelAt(backend.surface(), 96, 54), 0, 0, 0));
  EXPECT_TRUE(ColorNear(PixelAt(backend.surface(), 96 + 20, 54 - 20), 0, 0, 0));  // (2, 2) in the world
  EXPECT_TRUE(ColorNear(PixelAt(backend.surface(), 96 + 20, 54), 255, 255, 255));
  render().SetBackend(nullptr);
}

namespace {
// Writes every point as (n, i): n counts its writes.
struct CountingSource : LinePointSource {
  int writes = 0;
  void WritePoints(std::vector<Vec3>& points) override {
    ++writes;
    for (size_t i = 0; i < points.size(); ++i) points[i] = {float(writes), float(i), 0};
  }
};
}  // namespace

// A line whose source has new points asks for them once, when they are first
// drawn or read, and keeps what was written over them since.
TEST_F(LineTest, ASourceWritesTheChangedPointsOnlyWhenTheyAreDrawnOrRead) {
  auto* line = world_->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetWidth(1, 1);
  CountingSource source;
  DrawList list;

  line->PointsChanged(&source);
  line->PointsChanged(&source);
  EXPECT_EQ(source.writes, 0);
  render().BuildDrawList(list, 192, 108);  // drawing asks for them
  EXPECT_EQ(source.writes, 1);
  render().BuildDrawList(list, 192, 108);  // and keeps them while nothing changes
  EXPECT_EQ(line->GetPosition(2), Vec3(1, 2, 0));
  EXPECT_EQ(source.writes, 1);

  // Reading the reflected field is reading the points.
  line->PointsChanged(&source);
  const Value field = line->Type().FindField("positions")->get(*line);
  ASSERT_EQ(field.items.size(), 3u);
  EXPECT_FLOAT_EQ(field.items[0].v.x, 2);

  // One point set over changed points keeps the others as the source has them.
  line->PointsChanged(&source);
  line->SetPosition(0, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(0), Vec3(9, 9, 9));
  EXPECT_EQ(line->GetPosition(1), Vec3(3, 1, 0));
  // A copy has the points as they stand; new points set whole are the source's no more.
  line->PointsChanged(&source);
  LineRenderer copy(*line);
  EXPECT_EQ(copy.GetPosition(1), Vec3(4, 1, 0));
  line->PointsChanged(&source);
  line->SetPositions({{0, 0, 0}, {1, 1, 0}});
  EXPECT_EQ(line->GetPosition(1), Vec3(1, 1, 0));
  EXPECT_EQ(source.writes, 4);
}

TEST_F(ParticleTest, ABurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* p = Make(12, 0.5f);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 12);
  Run(p, 0.4f);
  EXPECT_EQ(p->particleCount(), 12);
  Run(p, 0.2f);
  EXPECT_EQ(p->particleCount(), 0);
  Run(p, 0.5f);  // the one-second cycle is over and nothing is left
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, AskingForMoreParticlesThanTheLimitGivesTheLimitAndSaysSo) {
  ParticleSystem* p = Make(2'000'000'000, 10);
  p->maxParticles = 2'000'000'000;
  Log::ClearLines();
  p->Play();
  EXPECT_EQ(p->particleCount(), 10000);
  EXPECT_TRUE(Log::Contains("ParticleSystem on \"Sparks\": maxParticles 2000000000 is outside 0 to 10000"));
}

TEST_F(ParticleTest, StopEndsPlayingAndLetsTheLivingParticlesFinish) {
  ParticleSystem* p = Make(5, 1);
  p->looping = true;
  p->Play();
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 5);
  Run(p, 2);
  EXPECT_EQ(p->particleCount(), 0);  // no new burst once stopped
  p->Play();
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, RateLoopingAndGravityShapeTheEffect) {
  ParticleSystem* p = Make(3, 10);
  p->rateOverTime = 30;
  p->looping = true;
  p->duration = 1;
  p->gravity = 5;
  p->speedMin = p->speedMax = 0;
  p->Play();
  Run(p, 1.1f);
  // 3 at the start, 33 over 1.1 s, and the second cycle's burst of 3.
  EXPECT_NEAR(p->particleCount(), 39, 1);
  EXPECT_LT(p->particles().front().position.y, -2.0f);  // fell for a second
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  auto positions = [&] {
    Random::InitState(7);
    ParticleSystem* p = Make(20, 2);
    p->Play();
    Run(p, 0.5f);
    std::vector<Vec3> out;
    for (const auto& q : p->particles()) out.push_back(q.position);
    world_->DestroyImmediate(p->gameObject());
    return out;
  };
  const std::vector<Vec3> a = positions(), b = positions();
  EXPECT_EQ(a, b);
  EXPECT_NE(a.front(), a.back());
}

TEST_F(ParticleTest, PlayOnAwakeRestartsWhenTheObjectIsActivatedAgain) {
  GameObject* o = world_->CreateObject("Finish");
  auto* p = o->AddComponent<ParticleSystem>();  // plays on awake by default
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 10);
  o->SetActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  o->SetActive(true);
  EXPECT_EQ(p->particleCount(), 10);
  // Simulated by the world on the game clock: frozen while the time scale is 0.
  Time::SetTimeScale(0);
  for (int i = 0; i < 120; ++i) world_->Frame(1.0 / 60);
  EXPECT_EQ(p->particleCount(), 10);
  Time::SetTimeScale(1);
  for (int i = 0; i < 120; ++i) world_->Frame(1.0 / 60);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesInWorldSpaceStayBehindWhenTheObjectMoves) {
  ParticleSystem* p = Make(1, 5);
  p->speedMin = p->speedMax = 0;
  p->gameObject()->transform()->SetPosition({2, 0, 0});
  p->Play();
  p->gameObject()->transform()->SetPosition({-2, 0, 0});
  Run(p, 0.1f);
  EXPECT_NEAR(p->particles()[0].position.x, 2, 1e-4);
}
