/*
 * Follows the height of the cut's mask after each frame's updates and shows the matching incision
 * sprite, until the cut stops being interactive and the final look is set once.
 */
#include "procedure/wound/cut_progress.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"

VT_REGISTER(CutProgress)

void CutProgress::Reflect(Reflector<CutProgress>& r) {
  r.Field("cut", &CutProgress::cut).Field("frames", &CutProgress::frames).Field("finished", &CutProgress::finished);
}

void CutProgress::Start() {
  if (cut && cut->mask) start_ = cut->mask->transform()->localPosition().y;
  // Run at once, so the sprite is right before the first regular update.
  LateUpdate();
}

int CutProgress::FrameFor(float height, float start, int frameCount) {
  if (frameCount <= 0 || start <= 0) return -1;
  const float done = Mathf::Clamp01((start - height) / start);
  if (done <= 0) return -1;
  // Rounding up shows frame 0 as soon as the cut begins: from 2 down to 1.5 with five frames, done
  // is 0.25, 1.25 rounds up to 2, and the frame is 1.
  const int frame = static_cast<int>(std::ceil(done * frameCount)) - 1;
  return frame < 0 ? 0 : (frame >= frameCount ? frameCount - 1 : frame);
}

void CutProgress::LateUpdate() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (done_ || !renderer || !cut || !cut->mask) return;
  const float height = cut->mask->transform()->localPosition().y;
  if (!cut->canIntract) {
    done_ = true;
    // Without a finished object the incision itself stays visible, on its last frame.
    renderer->SetEnabled(!finished);
    if (!frames.empty()) renderer->sprite = frames.back();
    if (finished) finished->SetActive(true);
    return;
  }
  const int frame = FrameFor(height, start_, static_cast<int>(frames.size()));
  renderer->SetEnabled(frame >= 0);
  if (frame >= 0) renderer->sprite = frames[frame];
}
