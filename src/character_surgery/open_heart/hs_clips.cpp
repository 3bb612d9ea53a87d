/*
 * Counts the clip points touched by the carried clip and ends the step at the eleventh. Each
 * accepted contact shows the point's placed clip and hides its marker, while the final one also
 * retires the tool, enables slot 5 and hands the two colliders to the rib cage's parent.
 */
#include "character_surgery/open_heart/hs_clips.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_tools.h"

VT_REGISTER(HS_Clips)
VT_REGISTER(HS_ClipCollision)

void HS_ClipCollision::Reflect(Reflector<HS_ClipCollision>& r) {
  r.Field("tray_clip", &HS_ClipCollision::tray_clip)
      .Field("clip", &HS_ClipCollision::clip)
      .Field("clipcoll", &HS_ClipCollision::clipcoll)
      .Field("pliercoll", &HS_ClipCollision::pliercoll)
      .Field("skeletonParent", &HS_ClipCollision::skeletonParent);
}

void HS_ClipCollision::Start() {
  if (!tray_clip) tray_clip = gameObject()->GetComponentInParent<HS_Clips>();
}

void HS_ClipCollision::OnTriggerEnter2D(GameObject* other) {
  // The slot tool's tag is the gate: the eleventh clip sets it to Untagged, and later contacts are
  // then ignored.
  if (!other || !other->CompareTag("ClipColliderTag") || !tray_clip || tray_clip->CompareTag("Untagged")) return;
  ++clip;
  // The clip is placed; further points of the same drag still count.
  HS::ShowImage(gameObject(), false);
  if (GameObject* placed = HS::Child(other, 0)) {
    placed->SetActive(true);
    HS::ShowImage(placed, true);
  }
  HS::ShowImage(HS::Child(other, 1), false);
  // A point must count once, or passing over it again would reach eleven too early.
  HS::EnableCollider(other, false);
  if (clip < 11) return;
  tray_clip->gameObject()->SetTag("Untagged");
  transform()->SetLocalPosition({0, 0, 0});
  HS_Tools* tools = HS::Director();
  if (tools) tools->EnableTool(5);
  if (skeletonParent) {
    if (pliercoll) pliercoll->transform()->SetParent(skeletonParent->transform(), true);
    if (clipcoll) clipcoll->transform()->SetParent(skeletonParent->transform(), true);
  }
  if (tools) tools->PlayFinishParticles(other->parent(), 0, -120, -10);
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}
