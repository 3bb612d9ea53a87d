#pragma once
// A simple particle emitter (sparkles, drips, blood cells): particles leave
// the object at a rate and in bursts, fly with a speed and gravity, and
// change size and colour over their life. It runs on the game clock, and its
// random numbers come from the game's seeded source, so a headless run with
// the same seed gives the same particles.
#include <cstdint>
#include <vector>

#include "platform/assets/sprite_field.h"
#include "platform/engine/component.h"
#include "platform/render/draw_source.h"

class ParticleSystem : public Component, public DrawSource {
  VT_COMPONENT(ParticleSystem, Component)

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);
  static void Reflect(Reflector<ParticleSystem>& r);

  // Sizes, speeds and distances are in the object's local units.
  Sprite* sprite = nullptr;     // none: a soft white disc
  float duration = 1;           // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = true;      // plays whenever the object becomes active
  float lifetime = 1;           // seconds a particle lives
  float rateOverTime = 0;       // particles per second while emitting
  int burstCount = 10;          // particles at the start of each cycle
  float speedMin = 1;
  float speedMax = 2;
  float direction = 90;         // degrees; 90 is up
  float spread = 360;           // degrees around the direction
  float radius = 0;             // particles start within this distance of the centre
  float startSize = 0.3f;
  float endSize = 0.1f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0;            // downward acceleration, units per second squared
  bool worldSpace = true;       // particles stay where they were emitted when the object moves
  int maxParticles = 200;       // at most kMaxParticles
  static constexpr int kMaxParticles = 10000;
  int sortingOrder = 0;

  void Play();
  // Stops emitting; the particles alive fly on until they die, unless cleared.
  void Stop() { Stop(false); }
  void Stop(bool clear);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Advances by dt seconds of game time (the RenderWorld calls it once a frame).
  void Simulate(float dt);

  int drawOrder() const override { return sortingOrder; }
  void Emit(DrawList& list) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 acceleration;
    float age = 0;
    float scale = 1;   // local units to the units the particle lives in
    float rotation = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  float NextRandom();  // in [0, 1)
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};
