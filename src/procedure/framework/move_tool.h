#pragma once
// A tool of the preparation level's tool box, picked up and carried with the
// drag events of its own picture. While carried it shows its carried picture
// and the hint markers of where it acts; let go, it flies home.
#include <vector>

#include "platform/engine/engine.h"

class Image;

class MoveTool : public Behaviour {
  VT_COMPONENT(MoveTool, Behaviour)

  Vec3 returnPosition;       // home, in the parent's space
  float beginRot = 0;        // z turn when picked up, degrees
  float endRot = 0;          // z turn when put down, degrees
  int totalCollisions = 0;   // contacts the tool's job takes (the level's progress bar)
  std::vector<Image*> hints;
  GameObject* movingTool = nullptr;  // first child: the carried picture
  Transform* toolParent = nullptr;
  int childNo = 0;
  bool isFirstTime = false;
  bool canBegin = false;
  bool canDrag = false;

  void Start() override;
  void OnBeginDrag(const PointerEventData& e) override { BeingDrag(); }
  void OnDrag(const PointerEventData& e) override { Drag(); }
  void OnEndDrag(const PointerEventData& e) override { EndDrag(); }

  void BeingDrag();
  void Drag();
  void EndDrag();
  void MoveBack();
  void ChangeImages();
  void EnableTool();
  void ShowHints();
  void ResetHints();
  void DisableHints();

  Routine ShowHints_E();

  static void Reflect(Reflector<MoveTool>& r);

 private:
  void SetColliderEnabled(bool on);
};
