#pragma once
// The marker (slot 1) and the knife (slot 2): docked at the top of the
// incision, each downward drag event moves the tool a step down the line and
// fills the line's pictures; sideways or upward moves draw nothing.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Image;

class HS_LineTool : public HS_TrayTool {
  VT_COMPONENT(HS_LineTool, HS_TrayTool)

  GameObject* target = nullptr;  // where it docked
  Vec2 LastPosition;             // the pointer at the previous drag event

  void OnDrag(const PointerEventData& e) override;

 protected:
  HS_LineTool() = default;
  // One drag event on the docked tool; true when it moved a step down.
  bool StepDown();
  // Docks on the target: the carried picture becomes the pen.
  void DockAt(GameObject* on, Vec3 at);
  virtual void LineDrag() = 0;
};

class HS_Marker : public HS_LineTool {
  VT_COMPONENT(HS_Marker, HS_LineTool)

  Image* markerline_img = nullptr;  // the incision line drawn so far (a fill)

  void OnTriggerEnter2D(GameObject* other) override;
  void Marker_Drag() { LineDrag(); }
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Marker>& r);

 protected:
  void LineDrag() override;
};

class HS_Knife : public HS_LineTool {
  VT_COMPONENT(HS_Knife, HS_LineTool)

  Image* blood_image = nullptr;  // the bleeding along the line (a fill)
  Image* cut_image = nullptr;    // the opened skin along the line (a fill)

  void OnTriggerEnter2D(GameObject* other) override;
  void KnifeDrag() { LineDrag(); }
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Knife>& r);

 protected:
  void LineDrag() override;
};
