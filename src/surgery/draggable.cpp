/*
 * Turns press, drag and release into a carry that ends on a target or back home. Grab sets
 * carried, Carry moves the piece only while that is set, and LetGo clears it and starts the
 * flight. When a DropTarget takes the piece first, PlacedOn clears carried and changes the tag, so
 * the release that follows does nothing. ChangeImages undoes the carried look after a miss.
 */
#include "surgery/draggable.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"
#include "surgery/drop_target.h"
#include "surgery/pointer_stroke.h"

VT_REGISTER(Draggable)

void Draggable::Reflect(Reflector<Draggable>& r) {
  r.Field("home", &Draggable::home)
      .Field("takeHomeAtStart", &Draggable::takeHomeAtStart)
      .Field("flightTime", &Draggable::flightTime)
      .Field("landAfter", &Draggable::landAfter)
      .Field("drawOnTop", &Draggable::drawOnTop)
      .Field("carriedOrder", &Draggable::carriedOrder)
      .Field("restingOrder", &Draggable::restingOrder)
      .Field("needsGameRunning", &Draggable::needsGameRunning)
      .Field("placeableWhileFlying", &Draggable::placeableWhileFlying)
      .Field("carriedLook", &Draggable::carriedLook)
      .Field("raise", &Draggable::raise)
      .Field("carried", &Draggable::carried)
      .Field("onGrab", &Draggable::onGrab)
      .Field("onMiss", &Draggable::onMiss)
      .Method("Grab", &Draggable::Grab)
      .Method("Carry", &Draggable::Carry)
      .Method("LetGo", &Draggable::LetGo)
      .Method("FlyHome", static_cast<void (Draggable::*)()>(&Draggable::FlyHome))
      .Method("ChangeImages", &Draggable::ChangeImages);
}

namespace {
SpriteRenderer* SpriteOf(const Component& c) { return c.gameObject()->GetComponent<SpriteRenderer>(); }
}  // namespace

void Draggable::Start() {
  if (takeHomeAtStart) home = transform()->localPosition();
  if (SpriteRenderer* sprite = SpriteOf(*this)) restingOrder = sprite->sortingOrder;
}

// DropTarget::Accepts asks this too, so a piece held still by a pause cannot be placed either.
bool Draggable::Movable() const {
  return (!needsGameRunning || MyConstants::IS_GAME_RUNNING) && !CompareTag("Untagged");
}

// Any position tween on a piece not in hand counts as the flight, whatever started it.
bool Draggable::flyingHome() const { return !carried && Tween::IsTweening(gameObject(), TweenProperty::Position); }

void Draggable::ShowOwnPicture(bool on) {
  if (auto* sprite = SpriteOf(*this)) sprite->SetEnabled(on);
  if (auto* image = GetComponent<Image>()) image->SetEnabled(on);
}

void Draggable::SetColliderEnabled(bool on) {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void Draggable::Grab() {
  if (SpriteRenderer* sprite = SpriteOf(*this); sprite && (!needsGameRunning || MyConstants::IS_GAME_RUNNING))
    restingOrder = sprite->sortingOrder;
  if (!Movable() || !CanGrab()) return;
  carried = true;
  if (raise) raise->SetAsLastSibling();
  if (carriedLook) {
    carriedLook->SetActive(true);
    ShowOwnPicture(false);
  }
  OnGrabbed();
  onGrab.Invoke();
}

void Draggable::Carry() {
  if (!Movable() || !carried) return;
  transform()->SetPosition(PointerWorldPoint());
  if (SpriteRenderer* sprite = SpriteOf(*this); sprite && drawOnTop) sprite->sortingOrder = carriedOrder;
}

void Draggable::LetGo() {
  if (!Movable() || !carried) return;
  // Cleared before the flight starts, since flyingHome is false for a carried piece.
  carried = false;
  OnLetGo();
  FlyHome();
  onMiss.Invoke();
}

void Draggable::FlyHome() { FlyHome(flightTime, landAfter); }

void Draggable::FlyHome(float seconds, float land) {
  // distance / (distance / seconds): the flight takes as long from anywhere, home included.
  TweenHandle flight = Tween::MoveLocal(gameObject(), home, seconds).Ease(Ease::OutBack);
  // A land of 0 or more runs on its own timer, not on the flight: with the defaults the resting
  // look returns at 0.4 s, halfway through the 0.8 s flight.
  if (land < 0) flight.OnComplete("ChangeImages");
  else Invoke("ChangeImages", land);
}

void Draggable::ChangeImages() {
  if (SpriteRenderer* sprite = SpriteOf(*this); sprite && drawOnTop) sprite->sortingOrder = restingOrder;
  if (carriedLook) {
    carriedLook->SetActive(false);
    ShowOwnPicture(true);
  }
}

void Draggable::PlacedOn(DropTarget& target, const std::string& mode) {
  carried = false;
  // The base Movable now fails, so the finger and other targets leave the piece alone.
  gameObject()->SetTag("Untagged");
  SetColliderEnabled(false);
  // Without this, a consumed piece with a carriedLook, missed at 0 s and placed at 0.2 s, would
  // show its own picture again at 0.4 s.
  CancelInvoke("ChangeImages");  // a landing still due from an earlier miss
  if (mode == "consume") {
    ShowOwnPicture(false);
    if (carriedLook) carriedLook->SetActive(false);
  } else if (mode == "snap") {
    // A flight still running would pull the piece off the target again.
    Tween::Cancel(gameObject(), TweenProperty::Position);
    transform()->SetPosition(target.transform()->position());
  } else if (mode == "dock") {
    if (carriedLook) {
      carriedLook->transform()->SetParent(target.transform(), true);
      Tween::MoveLocal(carriedLook, {0, 0, 0}, 0.3f).Ease(Ease::Linear);
      // With the pointer cleared, a later ChangeImages neither hides the docked look nor shows the
      // piece's own picture.
      carriedLook = nullptr;  // the target's now
    }
    Tween::Cancel(gameObject(), TweenProperty::Position);
    transform()->SetLocalPosition(home);
  }
}
