/*
 * Animates the heart and the breathing chest from numbered picture frames on repeating calls. The
 * heart starts with BadBeat, rests after StopHeartBeat and goes on with FreshBeat after
 * StartHeartBeat. Its tag decides whether it can be dragged: ChangeToFreshHeart sets one that the
 * handlers accept, and touching HeartParent sets it back to Untagged, settles the heart there and
 * hands on to the tray and the heart machine. The chest shares no state with the heart and
 * breathes only when its first frame exists.
 */
#include "character_surgery/open_heart/heart_animation.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_heart_machine.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/assets/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"

VT_REGISTER(Heart_Animation)
VT_REGISTER(HeartBeat_Animation)

void Heart_Animation::Reflect(Reflector<Heart_Animation>& r) {
  r.Field("heart", &Heart_Animation::heart)
      .Field("heart_img", &Heart_Animation::heart_img)
      .Field("badheart_loc", &Heart_Animation::badheart_loc)
      .Field("freshheart_loc", &Heart_Animation::freshheart_loc)
      .Field("heartParent", &Heart_Animation::heartParent)
      .Method("StopHeartBeat", &Heart_Animation::StopHeartBeat)
      .Method("StartHeartBeat", &Heart_Animation::StartHeartBeat)
      .Method("ChangeToFreshHeart", &Heart_Animation::ChangeToFreshHeart)
      .Method("ReplaceFreshHeart", &Heart_Animation::ReplaceFreshHeart)
      .Method("BadBeat", &Heart_Animation::BadBeat)
      .Method("FreshBeat", &Heart_Animation::FreshBeat);
}

void Heart_Animation::Start() {
  if (!heart) heart = gameObject();
  if (!heart_img) heart_img = GetComponent<Image>();
  heartParent = gameObject()->parent();
  _tray = FindObjectOfType<HS_Handtray>(true);
  _heartmachine = FindObjectOfType<HS_HeartMachine>(true);
  InvokeRepeating("BadBeat", 0.5f, 1.5f);
}

void Heart_Animation::Show(const std::string& picture) {
  if (!heart_img) return;
  // A picture that cannot be loaded leaves the former one in place.
  if (Sprite* sprite = Resources::LoadSprite(picture)) heart_img->sprite = sprite;
  heart_img->SetEnabled(true);
}

// One beat: frames 1 to 7 and back, 0.05 s each (0.7 s).
Routine Heart_Animation::Beat(std::string prefix) {
  for (int i = 1; i <= 7; ++i) {
    Show(prefix + std::to_string(i));
    co_await WaitForSeconds(0.05f);
  }
  for (int i = 7; i >= 1; --i) {
    Show(prefix + std::to_string(i));
    co_await WaitForSeconds(0.05f);
  }
}

// A beat takes 0.7 s and the next one starts 1.5 s after it, so beats of one series do not overlap
// and beat_ needs to hold only the latest.
void Heart_Animation::BadBeat() { beat_ = StartCoroutine(Beat(badheart_loc)); }
void Heart_Animation::FreshBeat() { beat_ = StartCoroutine(Beat(freshheart_loc)); }

// This does not end the diseased beat. Call StopHeartBeat first, as ReplaceFreshHeart does, or
// both series would draw on the same picture.
void Heart_Animation::StartHeartBeat() { InvokeRepeating("FreshBeat", 0.5f, 1.5f); }

void Heart_Animation::StopHeartBeat() {
  // This stops new beats from starting, but a beat under way is a coroutine of its own and would
  // go on changing frames, so it is stopped separately.
  CancelInvoke();
  // The frame showing stays.
  if (beat_) StopCoroutine(beat_);
  beat_ = 0;
}

void Heart_Animation::ChangeToFreshHeart() {
  // Shows a still picture only, so the beat must have been stopped before, or its next frame would
  // paint over this one.
  Show(kFreshPicture);
  if (heart) heart->SetTag("MoveToolTag");
  // The heart's place in the chest must have its collider on for OnTriggerEnter2D to notice the
  // heart coming back.
  HS::EnableCollider(heartParent, true);
}

void Heart_Animation::ReplaceFreshHeart() {
  StopHeartBeat();
  Show(kFreshPicture);
  StartHeartBeat();
}

void Heart_Animation::OnBeginDrag(const PointerEventData&) {
  if (!CompareTag("Untagged")) Tween::RotateLocalZ(gameObject(), 0, 0.25f);
}

void Heart_Animation::OnDrag(const PointerEventData&) {
  if (!CompareTag("Untagged")) transform()->SetPosition(PointerWorldPoint());
}

void Heart_Animation::OnEndDrag(const PointerEventData&) {
  // After a landing the tag is already Untagged, so the release that ends the same drag stops here
  // and does not pull the heart out of the chest again.
  if (CompareTag("Untagged")) return;
  Tween::MoveLocal(gameObject(), {-70, 95, 0}, 0.25f);
  Tween::RotateLocalZ(gameObject(), -270, 0.25f);
}

void Heart_Animation::OnTriggerEnter2D(GameObject* other) {
  if (CompareTag("Untagged") || !other || other->name() != "HeartParent") return;
  // Set first, so that drag events still arriving no longer move the heart against the glide
  // below, and a second contact is ignored.
  gameObject()->SetTag("Untagged");
  // The new parent comes before the tweens because their targets are local: zero means the origin
  // of HeartParent, not of the old parent.
  transform()->SetParent(other->transform(), true);
  transform()->SetAsFirstSibling();
  HS::EnableCollider(other, false);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.5f);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.5f);
  Tween::RotateLocalZ(gameObject(), 0, 0.5f);
  if (_tray) _tray->StartCoroutine(_tray->TrayBack(0.5f));
  if (HS_Tools* tools = HS::Director()) tools->PlayFinishParticles(other, -20, 60, -10);
  if (_heartmachine) _heartmachine->ChangePipeTags();
}

// --- the breathing chest --------------------------------------------------------

void HeartBeat_Animation::Reflect(Reflector<HeartBeat_Animation>& r) {
  r.Field("chest_img", &HeartBeat_Animation::chest_img)
      .Field("chest_loc1", &HeartBeat_Animation::chest_loc1)
      .Field("chest_loc2", &HeartBeat_Animation::chest_loc2)
      .Method("Breathe", &HeartBeat_Animation::Breathe);
}

void HeartBeat_Animation::Start() {
  if (!chest_img) chest_img = GetComponent<Image>();
  // A patient without breathing frames keeps the chest the scene shows.
  const std::string first = chest_loc1 + std::to_string(MyConstants::CHAR_NO) + chest_loc2 + "1";
  // A breath of 1.3 s repeated every 1.5 s leaves 0.2 s of rest, so two breaths do not overlap.
  if (Resources::Exists(first)) InvokeRepeating("Breathe", 0.3f, 1.5f);
}

// The repeating call needs a plain method by name, so this one only starts the coroutine.
void HeartBeat_Animation::Breathe() { StartCoroutine(Breath()); }

// Frames 1 to 5, a held breath, 5 to 1 (1.3 s).
Routine HeartBeat_Animation::Breath() {
  // Built anew for each breath, so it follows the current CHAR_NO. Frame 3 of character 2 is
  // chest_loc1, 2, chest_loc2 and 3 joined together.
  const std::string prefix = chest_loc1 + std::to_string(MyConstants::CHAR_NO) + chest_loc2;
  // Capturing by reference holds across the waits, because prefix lives in the coroutine's own
  // frame until the breath ends.
  auto show = [&](int n) {
    if (!chest_img) return;
    if (Sprite* sprite = Resources::LoadSprite(prefix + std::to_string(n))) chest_img->sprite = sprite;
    chest_img->SetEnabled(true);
  };
  for (int i = 1; i <= 5; ++i) {
    show(i);
    co_await WaitForSeconds(0.1f);
  }
  co_await WaitForSeconds(0.3f);
  for (int i = 5; i >= 1; --i) {
    show(i);
    co_await WaitForSeconds(0.1f);
  }
}
