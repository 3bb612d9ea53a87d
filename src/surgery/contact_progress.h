#pragma once
// A step done by touching every check point of an area with the tool in
// hand (coating, rubbing, antiseptic, bandage): it sits on the touching
// object. Each check point counts once, the first time the object meets it
// (its collider then goes off); `fill` shows the share touched; the last one
// calls `onDone`. Check points are those tagged `checkTag`, or those listed.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Image;

class ContactProgress : public Behaviour {
  VT_COMPONENT(ContactProgress, Behaviour)

  std::string checkTag = "ColliderTag";
  std::vector<GameObject*> checkPoints;  // instead of the tag, when given
  int total = 8;                         // check points to touch
  int touched = 0;
  Image* fill = nullptr;                 // its fill amount is touched / total
  bool needsGameRunning = true;
  bool done = false;
  EventList onTouch;                     // each new check point
  EventList onDone;

  ContactProgress() = default;
  ContactProgress(const ContactProgress& other) = default;

  void OnTriggerEnter2D(GameObject* other) override;

  bool IsCheckPoint(const GameObject* o) const;
  // Counts a check point met now; true when it was new.
  bool Touch(GameObject* point);
  float progress() const { return total > 0 ? static_cast<float>(touched) / total : 1.0f; }

  static void Reflect(Reflector<ContactProgress>& r);

 protected:
  // A kind of step's own reaction to a new check point and to the last one.
  virtual void OnTouched(GameObject* point) {}
  virtual void OnDone() {}
  bool Running() const;

 private:
  std::vector<GameObject*> seen_;
};
