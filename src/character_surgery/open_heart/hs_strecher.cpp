/*
 * Docks the two retractor halves in the cut and cranks the chest open and shut. The slot tool and
 * the trigger handlers on the halves share isLeftDone, which decides the half and the hint the
 * slot hands out. The left half goes first: docking it sets that flag and re-arms the slot, and
 * docking the right half starts OpenStrecher. CloseStrecher takes the same five steps back, slides
 * the halves out and starts the director's third tool group.
 */
#include "character_surgery/open_heart/hs_strecher.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_Strecher)
VT_REGISTER(HS_StrecherCollision)

void HS_Strecher::Reflect(Reflector<HS_Strecher>& r) {
  r.Field("strecher_left", &HS_Strecher::strecher_left)
      .Field("strecher_right", &HS_Strecher::strecher_right)
      .Field("isLeftDone", &HS_Strecher::isLeftDone)
      .Field("hint_left", &HS_Strecher::hint_left)
      .Field("hint_right", &HS_Strecher::hint_right);
}

void HS_StrecherCollision::Reflect(Reflector<HS_StrecherCollision>& r) {
  r.Field("tray_strecher", &HS_StrecherCollision::tray_strecher)
      .Field("s_left", &HS_StrecherCollision::s_left)
      .Field("s_right", &HS_StrecherCollision::s_right)
      .Field("openwound_img", &HS_StrecherCollision::openwound_img)
      .Field("yellowheart_img", &HS_StrecherCollision::yellowheart_img)
      .Method("EnableTrayStrecher", &HS_StrecherCollision::EnableTrayStrecher)
      .Routine("OpenStrecher", &HS_StrecherCollision::OpenStrecher)
      .Routine("CloseStrecher", &HS_StrecherCollision::CloseStrecher);
}

void HS_StrecherCollision::Start() {
  if (!tray_strecher) tray_strecher = gameObject()->GetComponentInParent<HS_Strecher>();
}

void HS_StrecherCollision::OnTriggerEnter2D(GameObject* other) {
  // A half still in a tween is ignored, such as one that EndDrag is flying home, so a half already
  // let go can't dock in passing.
  if (!other || !tray_strecher || Tween::IsTweening(gameObject())) return;
  const bool left = other->name() == "StrecherCollider_left" && name() == "strecher_left";
  const bool right = other->name() == "StrecherCollider_right" && name() == "strecher_right";
  if (!left && !right) return;  // each half fits only its own side
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  HS::EnableCollider(gameObject(), false);
  HS::EnableCollider(other, false);
  transform()->SetParent(other->transform(), true);
  // Untagging the slot tool keeps Drag and EndDrag from moving the half now that it hangs on the
  // target.
  tray_strecher->gameObject()->SetTag("Untagged");
  if (left) {
    tray_strecher->isLeftDone = true;
    Tween::MoveLocal(gameObject(), {-270, -35, 0}, 0.2f);
    // The slot wakes only after the 0.2 second slide; the flag is already set, so the next pick-up
    // carries the right half.
    Invoke("EnableTrayStrecher", 0.3f);
  } else {
    Tween::MoveLocal(gameObject(), {270, -35, 0}, 0.1f);
    StartCoroutine(OpenStrecher());
  }
  if (GameObject* marker = HS::Child(other, 0)) marker->SetActive(false);
}

void HS_StrecherCollision::EnableTrayStrecher() {
  if (!tray_strecher) return;
  tray_strecher->gameObject()->SetTag("MoveToolTag");
  tray_strecher->isLeftDone = true;
}

namespace {
void Widen(Image* image, float by) {
  if (!image) return;
  if (RectTransform* rect = image->rectTransform()) {
    Vec2 size = rect->sizeDelta();
    rect->SetSizeDelta({size.x + by, size.y});
  }
}
}  // namespace

// One crank: the halves move dx apart (negative: together), the wound with them.
void HS_StrecherCollision::Crank(float dx, float sign) {
  if (!s_left || !s_right) return;
  // Targets build on the present positions, so a crank must start after the last 0.1 second slide
  // has ended; both callers leave 0.5 seconds between cranks. The two halves share the left one's
  // height.
  const float y = s_left->transform()->localPosition().y;
  Tween::MoveLocal(s_left, {s_left->transform()->localPosition().x - dx, y, 0}, 0.1f);
  Tween::MoveLocal(s_right, {s_right->transform()->localPosition().x + dx, y, 0}, 0.1f);
  Widen(openwound_img, sign * 120.6f);
  Widen(yellowheart_img, sign * 76.8f);
}

Routine HS_StrecherCollision::OpenStrecher() {
  // Five cranks of 34 move each half 170 outwards and widen openwound_img by 603 and
  // yellowheart_img by 384.
  for (int i = 0; i < 5; ++i) {
    co_await WaitForSeconds(0.5f);
    Crank(34, 1);
  }
  if (HS_Tools* tools = HS::Director()) tools->EnableTool(5);
}

Routine HS_StrecherCollision::CloseStrecher() {
  co_await WaitForSeconds(0.5f);
  co_await WaitForSeconds(0.5f);
  for (int i = 0; i < 5; ++i) {
    Crank(-34, -1);
    co_await WaitForSeconds(0.5f);
    if (i == 4) HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  }
  if (s_left && s_right) {
    const float y = s_left->transform()->localPosition().y;
    Tween::MoveLocal(s_left, {-916, y, 0}, 0.5f);
    Tween::MoveLocal(s_right, {950, y, 0}, 0.5f);
  }
  // The next group is called halfway through the 0.5 second slide out.
  co_await WaitForSeconds(0.25f);
  if (HS_Tools* tools = HS::Director()) tools->StartCoroutine(tools->BringTools_3());
}
