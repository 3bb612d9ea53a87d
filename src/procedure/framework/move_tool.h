#pragma once
// A tool of the preparation level's tool box, picked up and carried with the
// drag events of its own picture. While carried it shows its carried picture
// and the hint markers of where it acts; let go, it flies home.
#include <vector>

#include "surgery/draggable.h"

class Image;

class MoveTool : public Draggable {
  VT_COMPONENT(MoveTool, Draggable)

  // home (returnPosition), the carried picture (movingTool) and the flight
  // are the Draggable's; the tool adds its turn, hints and pick-up gate.
  float beginRot = 0;        // z turn when picked up, degrees
  float endRot = 0;          // z turn when put down, degrees
  int totalCollisions = 0;   // contacts the tool's job takes (the level's progress bar)
  std::vector<Image*> hints;
  Transform* toolParent = nullptr;
  int childNo = 0;
  bool isFirstTime = false;
  bool canBegin = false;
  bool canDrag = false;

  MoveTool();

  void Start() override;

  void BeingDrag() { Grab(); }
  void Drag() { Carry(); }
  void EndDrag() { LetGo(); }
  void MoveBack();
  void ChangeImages() override;
  void EnableTool();
  void ShowHints();
  void ResetHints();
  void DisableHints();

  Routine ShowHints_E();

  static void Reflect(Reflector<MoveTool>& r);

 protected:
  bool CanGrab() const override { return canBegin; }
  void OnGrabbed() override;
  void OnLetGo() override;
};
