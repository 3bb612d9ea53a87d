/*
 * Keeps the unwrapped time since a clip started and turns each step into the events it crossed.
 * Start comes first; Advance then moves elapsed_ on and hands the stretch to Passed, while
 * sampleTime folds the same total into the clip's range. Clip and events are passed on by pointer,
 * so the clip must outlive their use.
 */
#include "platform/animation/clip_playhead.h"

#include <algorithm>
#include <cmath>

namespace {
// A frame longer than this many passes of a tiny looping clip fires the
// events of the last ones only.
constexpr long kMostPasses = 1000;
}  // namespace

void ClipPlayhead::Start(const AnimationClip& clip) {
  clip_ = &clip;
  elapsed_ = 0;
  begun_ = false;
}

void ClipPlayhead::Advance(double dt, std::vector<const AnimationEvent*>& passed) {
  passed.clear();
  if (!clip_ || dt <= 0 || finished()) return;
  const double from = elapsed_;
  elapsed_ += dt;
  if (clip_->wrap == WrapMode::Once || clip_->length <= 0) elapsed_ = std::min(elapsed_, static_cast<double>(clip_->length));
  // A stretch leaves out its start and takes in its end, so an event on the boundary of two
  // advances fires once; the first stretch takes in its start too.
  Passed(from, elapsed_, !begun_, passed);
  begun_ = true;
}

void ClipPlayhead::Passed(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& passed) const {
  const double length = clip_->length;
  const bool once = clip_->wrap == WrapMode::Once || length <= 0;
  const bool pingPong = clip_->wrap == WrapMode::PingPong;
  // Looping with length 2, the stretch 1.5 to 4.5 covers passes 0 to 2: an event at 0.5 is due at
  // 2.5 and 4.5.
  long first = once ? 0 : static_cast<long>(std::floor(from / length));
  const long last = once ? 0 : static_cast<long>(std::floor(to / length));
  first = std::max(first, last - kMostPasses);

  struct Due {
    double at;
    long pass;
    size_t index;
  };
  std::vector<Due> due;
  for (long pass = first; pass <= last; ++pass) {
    const bool backwards = pingPong && pass % 2 == 1;
    for (size_t i = 0; i < clip_->events.size(); ++i) {
      const double local = backwards ? length - clip_->events[i].time : clip_->events[i].time;
      // A ping-pong turns at its ends: the event there belongs to the pass that reached it.
      if (pingPong && pass > 0 && local == 0) continue;
      const double at = pass * length + local;
      if ((at > from || (includeFrom && at == from)) && at <= to) due.push_back({at, pass, i});
    }
  }
  // Where a loop's end meets its start, the pass decides: the end event comes first.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    if (a.at != b.at) return a.at < b.at;
    if (a.pass != b.pass) return a.pass < b.pass;
    return a.index < b.index;
  });
  for (const Due& d : due) passed.push_back(&clip_->events[d.index]);
}

float ClipPlayhead::sampleTime() const {
  if (!clip_ || clip_->length <= 0) return 0;
  const double length = clip_->length;
  switch (clip_->wrap) {
    case WrapMode::Once: return static_cast<float>(std::min(elapsed_, length));
    case WrapMode::Loop: return static_cast<float>(std::fmod(elapsed_, length));
    case WrapMode::PingPong: {
      // With length 2, elapsed 3.5 is on the way back and shows 4 - 3.5 = 0.5.
      const double phase = std::fmod(elapsed_, 2 * length);
      return static_cast<float>(phase <= length ? phase : 2 * length - phase);
    }
  }
  return 0;
}

bool ClipPlayhead::finished() const {
  if (!clip_) return true;
  const bool once = clip_->wrap == WrapMode::Once || clip_->length <= 0;
  // Without begun_ a zero-length clip would count as finished before its events at 0 had fired.
  return once && begun_ && elapsed_ >= clip_->length;
}
