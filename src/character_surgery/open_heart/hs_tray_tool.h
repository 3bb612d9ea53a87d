#pragma once
// A tool in a slot of the tray, the way every open-heart tool works: picked
// up by a drag on its slot picture, it shows its full-size carried picture
// and the hints of where it acts, follows the finger, and flies home when let
// go off its target. On its target it docks and does its job; its back
// routine brings it home and makes the next slot usable.
//
// What differs from tool to tool is data (what moves, which hints, the rest
// scale) or one of the small hooks below.
#include <vector>

#include "platform/engine/engine.h"

class Image;
class HS_Tools;
class TweenScale;

class HS_TrayTool : public Behaviour {
  VT_COMPONENT(HS_TrayTool, Behaviour)

  GameObject* bottom_tray = nullptr;  // the slot, its parent
  Image* tray_img = nullptr;          // its own small picture in the slot
  GameObject* moving_tool = nullptr;  // the full-size picture carried over the patient
  Vec3 returnPosition;                // home in the slot
  bool canBegin = true;
  bool canDrag = false;
  std::vector<GameObject*> hints;     // where it acts, shown while it is held

  // Differences between the tools, set in the scene.
  bool needsCanBegin = true;          // a begin waits for the tool to be re-armed
  bool hasRestScale = true;           // the slot shows it at restScale
  Vec3 restScale{0.6f, 0.6f, 0.6f};
  Vec3 heldScale{1, 1, 1};            // its scale while held
  bool hidesSlotPicture = true;       // the slot picture goes while it is held
  bool hintsStayShown = false;        // an end drag leaves the hints up

  HS_Tools* _manager = nullptr;

  void Start() override;
  void OnBeginDrag(const PointerEventData&) override { BeginDrag(); }
  void OnDrag(const PointerEventData&) override { Drag(); }
  void OnEndDrag(const PointerEventData&) override { EndDrag(); }

  void BeginDrag();
  void Drag();
  void EndDrag();
  void ChangeImages();
  // Re-arms the tool for the next pick-up.
  void EnableTool();

  static void Reflect(Reflector<HS_TrayTool>& r);

 protected:
  bool Usable() const { return !CompareTag("Untagged"); }
  // What follows the finger: the tool itself unless the tool says otherwise.
  virtual GameObject* Carried() { return gameObject(); }
  virtual bool MayFollow() const { return Usable() && canDrag; }
  virtual bool MayEndDrag() const { return Usable(); }
  virtual std::vector<GameObject*> CurrentHints() const { return hints; }
  virtual void OnBegin() {}
  virtual void OnEnd() {}
  virtual void OnChangeImages() {}

  void ShowHints(bool on) const;
  void Pulse(bool on);
  void Pop();
  // Becomes a child of its slot again (keeping its place on screen).
  void BackToSlot();
  // A tool docked on its target: inert, a child of the target, sliding to at.
  void DockOn(GameObject* target, Vec3 at, float seconds);
  void EnableSlot(int slot);
  void Sparkle(GameObject* on, Vec3 at);
  // The carried picture is tagged for use (it drags the docked tool on).
  bool CarriedTagged() const { return moving_tool && !moving_tool->CompareTag("Untagged"); }

  // Only the sub-types of this base are tools.
  HS_TrayTool() = default;
};
