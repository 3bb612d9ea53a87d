/*
 * Plays one clip at a time: it parses clipsJson, keeps a pointer to the current clip, and on each
 * Tick moves the play head, poses the objects and then fires the events passed. StartClip and
 * StopClip both raise generation_, which is how Tick notices that an event has changed the
 * playback under it. Ticks come from AnimationModule, which knows the component between OnEnable
 * and OnDisable.
 */
#include "platform/animation/animation_base.h"

#include "platform/animation/animation_module.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

VT_REGISTER(AnimationBase)

AnimationBase::AnimationBase(const AnimationBase& other)
    : Component(other), clipsJson(other.clipsJson), ignoreTimeScale(other.ignoreTimeScale) {}

void AnimationBase::Reflect(Reflector<AnimationBase>& r) {
  r.Field("clipsJson", &AnimationBase::clipsJson)
      .Field("ignoreTimeScale", &AnimationBase::ignoreTimeScale)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
}

std::string AnimationBase::Describe() const {
  std::string path;
  for (const GameObject* o = gameObject(); o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  return Type().name + " on \"" + path + "\"";
}

const std::vector<AnimationClip>& AnimationBase::clips() {
  // Read when the component wakes, and again if the text has been replaced since.
  if (!parsed_ || parsedText_ != clipsJson) {
    // The name is copied because current_ would dangle once clips_ is replaced. A clip stored
    // elsewhere, such as an Animator's borrowed copy, fails the range test and plays on untouched.
    const std::string playingName = current_ && current_ >= clips_.data() && current_ < clips_.data() + clips_.size() ? current_->name : "";
    std::vector<std::string> errors;
    clips_ = clipsJson.empty() ? std::vector<AnimationClip>{} : ParseAnimationClips(clipsJson, errors);
    // Stored before FindClip below, which calls clips() again and must find the text already up to
    // date.
    parsedText_ = clipsJson;
    parsed_ = true;
    for (const std::string& e : errors) Log::Error(Describe() + ": " + e);
    if (!playingName.empty()) {
      current_ = nullptr;
      // The clip restarts from its beginning under the new definition; if its name is gone,
      // nothing plays.
      if (const AnimationClip* again = FindClip(playingName)) StartClip(*again);
    }
  }
  return clips_;
}

const AnimationClip* AnimationBase::FindClip(const std::string& name) {
  for (const AnimationClip& c : clips())
    if (c.name == name) return &c;
  return nullptr;
}

const std::string& AnimationBase::playingClip() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

void AnimationBase::Awake() { clips(); }

void AnimationBase::OnEnable() {
  gameObject()->world().Module<AnimationModule>().Add(this);
  ticking_ = true;
}

// The current clip and play head are kept, so unless a subclass stops the clip it goes on from the
// same point when switched on again.
void AnimationBase::OnDisable() {
  if (auto* module = gameObject()->world().FindModule<AnimationModule>()) module->Remove(this);
  ticking_ = false;
}

void AnimationBase::StartClip(const AnimationClip& clip) {
  current_ = &clip;
  head_.Start(clip);
  sampler_.Begin(clip);
  ++generation_;
}

void AnimationBase::StopClip() {
  current_ = nullptr;
  ++generation_;
}

void AnimationBase::Tick() {
  if (!current_) return;
  const Clock& clock = gameObject()->world().clock();
  // Clip seconds for this frame: 0.02 s on the clock at a rate of 2 moves the clip on by 0.04 s.
  // At zero or below the pose is left alone.
  const double dt = static_cast<double>(ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime()) * rate();
  if (dt <= 0) return;
  std::vector<const AnimationEvent*> passed;
  head_.Advance(dt, passed);
  const AnimationClip& clip = *current_;
  sampler_.Apply(clip, head_.sampleTime(), *gameObject(), Describe());
  // A clip played once is over at its end, so an event there may play it again.
  if (head_.finished()) StopClip();
  // Taken after the stop above, which raises the number too; taken earlier, a clip that has just
  // ended would lose its last events.
  const unsigned generation = generation_;
  // Anything below may start, stop, switch off or destroy this animation.
  auto interrupted = [&] { return generation != generation_ || !ticking_ || gameObject()->destroyed(); };
  // Applying the pose can itself switch this object off through an "active" track, so this is
  // checked before the first event as well.
  if (interrupted()) return;
  for (const AnimationEvent* e : passed) {
    Fire(clip, *e);
    if (interrupted()) return;
  }
}

// Looks for a receiver before sending, so that an event nobody handles is logged once rather than
// on every loop.
void AnimationBase::Fire(const AnimationClip& clip, const AnimationEvent& event) {
  GameObject* o = gameObject();
  bool heard = false;
  for (const auto& c : o->components())
    if (c->Type().FindMethod(event.method)) heard = true;
  if (heard) {
    o->SendMessage(event.method, event.arg);
  } else if (unheard_.insert(&event).second) {
    Log::Error(Describe() + ": clip \"" + clip.name + "\": the event at " + std::to_string(event.time) + " s calls \"" +
               event.method + "\", which no component of the object has");
  }
}
