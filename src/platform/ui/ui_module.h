#pragma once
// The user interface of one world: its canvases, kept fitted to the screen
// and camera at the start of the frame, before pointer events, and before
// drawing, so a resized window is laid out before anything reads it.
#include <vector>

#include "platform/engine/world_module.h"

class Canvas;
class World;

class UiModule : public WorldModule {
 public:
  explicit UiModule(World&) {}

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void RefreshCanvases();

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

 private:
  std::vector<Canvas*> canvases_;
};
