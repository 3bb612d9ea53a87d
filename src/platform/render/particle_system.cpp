/*
 * Runs a particle effect from birth to drawing. Play seeds the private random generator and emits
 * the first burst; Simulate then ages, moves and removes particles and emits new ones through Emit
 * and EmitOne, and the other Emit writes the survivors to a draw list as one batch. All of them
 * share the particles_ vector, whose size is held to maxParticles on emission. OnEnable registers
 * the component with the RenderWorld module, and OnDisable empties it and takes it out again.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/resources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_world.h"

VT_REGISTER(ParticleSystem)

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), DrawSource(o), sprite(o.sprite), duration(o.duration), looping(o.looping),
      playOnAwake(o.playOnAwake), lifetime(o.lifetime), rateOverTime(o.rateOverTime), burstCount(o.burstCount),
      speedMin(o.speedMin), speedMax(o.speedMax), direction(o.direction), spread(o.spread), radius(o.radius),
      startSize(o.startSize), endSize(o.endSize), startColor(o.startColor), endColor(o.endColor), gravity(o.gravity),
      worldSpace(o.worldSpace), maxParticles(o.maxParticles), sortingOrder(o.sortingOrder) {}

// Stop is overloaded, so the cast picks the version without arguments, which leaves living
// particles flying.
void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.Field("sprite", &ParticleSystem::sprite)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("speedMin", &ParticleSystem::speedMin)
      .Field("speedMax", &ParticleSystem::speedMax)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("radius", &ParticleSystem::radius)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
      .Method("Clear", &ParticleSystem::Clear);
}

float ParticleSystem::NextRandom() {
  // splitmix64: small, fast and the same on every platform.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits are kept because a float holds 24 bits exactly: the largest result is 1 -
  // 2^-24, so rounding can't produce 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Does nothing while the effect is playing, so a restart needs Stop first. Particles left from an
// earlier run stay and count towards maxParticles.
void ParticleSystem::Play() {
  if (playing_) return;
  // Every particle is kept in memory; a scene asking for more than any effect
  // needs is told so and gets the limit.
  if (maxParticles > kMaxParticles || maxParticles < 0) {
    Log::Warning("ParticleSystem on \"" + gameObject()->name() + "\": maxParticles " + std::to_string(maxParticles) +
                 " is outside 0 to " + std::to_string(kMaxParticles) + "; using " +
                 std::to_string(maxParticles < 0 ? 0 : kMaxParticles));
    maxParticles = std::clamp(maxParticles, 0, kMaxParticles);
  }
  // One draw from the game's source seeds this run of the effect.
  rng_ = static_cast<uint64_t>(static_cast<uint32_t>(Random::Range(0, 0x7FFFFFFF))) * 0x9E3779B97F4A7C15ull + 1;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

// Particles beyond the limit are dropped, not postponed; a zero or negative count emits none.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

// The order of the NextRandom calls decides which draw feeds which property, so reordering them
// changes the effect a given seed produces.
void ParticleSystem::EmitOne() {
  Particle p;
  const float angle = (direction + (NextRandom() - 0.5f) * spread) * kDeg2Rad;
  const float speed = speedMin + (speedMax - speedMin) * NextRandom();
  // The square root spreads particles evenly over the disc's area: with radius 1, a draw of 0.25
  // gives distance 0.5, so a quarter of them land in the inner quarter of the area.
  const float at = NextRandom() * 2 * kPi, distance = radius * std::sqrt(NextRandom());
  p.position = {std::cos(at) * distance, std::sin(at) * distance, 0};
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
  p.acceleration = {0, -gravity, 0};
  p.rotation = NextRandom() * 360.0f;
  if (worldSpace && gameObject()) {
    // Leave the object now: from here on the particle lives in world units.
    const Affine2D m = transform()->LocalToWorld();
    // The square root of the determinant is the mean scale: an object stretched 2 by 8 gives 4.
    p.scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    p.position = m.Apply(p.position);
    p.velocity = m.ApplyVector(p.velocity);
    // Gravity is scaled but not turned with the object, so it pulls down the world's y axis even
    // when the object is rotated.
    p.acceleration = p.acceleration * p.scale;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const float life = std::max(lifetime, 1e-4f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += p.acceleration * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles for this step's new
  // particles.
  std::erase_if(particles_, [life](const Particle& p) { return p.age >= life; });
  if (!playing_) return;
  time_ += dt;
  const float cycle = std::max(duration, 1e-3f);
  if (time_ < cycle || looping) {
    // The fraction of a particle left over is carried to the next step. At 10 per second and steps
    // of 0.25 s, the debt is 2.5, so 2 are emitted and 0.5 stays; the next step reaches 3 and
    // emits 3.
    emitDebt_ += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
  // A long step may span several cycles: with a cycle of 1 and time_ at 2.5, two bursts follow and
  // 0.5 remains. The lower bound on cycle lets this loop end when duration is zero.
  while (time_ >= cycle) {
    if (!looping) {
      // The cycle is over; the effect has finished once its last particle died.
      if (particles_.empty()) playing_ = false;
      return;
    }
    time_ -= cycle;
    Emit(burstCount);
  }
}

void ParticleSystem::Emit(DrawList& list) {
  if (particles_.empty()) return;
  const Affine2D m = worldSpace ? Affine2D{} : transform()->LocalToWorld();
  // World-space particles already carry the object's scale in p.scale from EmitOne, so applying it
  // here too would count it twice.
  const float local = worldSpace ? 1.0f : std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  float largest = 0;
  for (const Particle& p : particles_) largest = std::max(largest, std::max(startSize, endSize) * p.scale * local);
  list.BeginBatch(sprite ? sprite : Resources::SoftDisc(), largest);
  const float life = std::max(lifetime, 1e-4f);
  for (const Particle& p : particles_) {
    const float t = p.age / life;
    const float size = Mathf::LerpUnclamped(startSize, endSize, t) * p.scale * local;
    const Vec3 at = worldSpace ? p.position : m.Apply(p.position);
    list.AddBatchQuad(at, size, p.rotation, Mathf::LerpUnclamped(startColor, endColor, t));
  }
  list.EndBatch();
}

void ParticleSystem::OnEnable() {
  World& world = gameObject()->world();
  world.Module<RenderWorld>().Add(this);
  world.Module<RenderWorld>().AddParticles(this);
  if (playOnAwake) {
    // Play returns early if the effect is still playing, so it is stopped and cleared first.
    Stop(true);
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Stop(true);
  if (auto* r = gameObject()->world().FindModule<RenderWorld>()) {
    r->Remove(this);
    r->RemoveParticles(this);
  }
}

void ParticleSystem::OnDestroy() { OnDisable(); }
