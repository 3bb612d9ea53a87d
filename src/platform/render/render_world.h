#pragma once
// Drawing for one world: the renderers and cameras that are active, the
// particles they simulate, and the frame drawn in the Render phase. A window
// draws every frame; headless runs draw only when a frame or a screenshot is
// asked for, so a simulated run costs no drawing.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world_module.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screenshot_writer.h"

class DrawSource;
class ParticleSystem;
class RenderBackend;
class Transform;
class World;

class RenderWorld : public WorldModule {
 public:
  explicit RenderWorld(World& world);

  // Where frames go (not owned); null draws nothing. With a window, the
  // screen size follows the window's drawable size at the start of each frame.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  // Draws the coming frame even on a backend that does not draw every frame.
  void RequestFrame() { frameRequested_ = true; }
  // Draws the coming frame and writes it as a PNG.
  void RequestScreenshot(const std::string& path);
  // After that frame: true when it was written (waiting for the write, which
  // runs off the main thread); false with error when it was not.
  bool ScreenshotWritten(std::string& error);
  bool screenshotPending() const { return !screenshotPath_.empty(); }

  // Extra drawing on top of the scene (test ads, dialogs of the services), in pixels.
  void SetOverlay(std::function<void(DrawList&)> overlay) { overlay_ = std::move(overlay); }

  // Builds the frame's draw list for a target of width x height pixels.
  void BuildDrawList(DrawList& list, int width, int height);
  // Builds and draws a frame on the backend now.
  void RenderNow();
  const DrawList& lastDrawList() const { return list_; }
  long framesDrawn() const { return framesDrawn_; }

  Camera* mainCamera() const;

  // --- registration, by the components themselves ---------------------------
  void Add(DrawSource* source);
  void Remove(DrawSource* source);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddParticles(ParticleSystem* system);
  void RemoveParticles(ParticleSystem* system);
  size_t sourceCount() const { return sources_.size(); }

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

 private:
  struct Visit {
    Transform* transform;
    int groupOrder;
    bool grouped;
  };
  void Collect(DrawList& list);
  void Draw();

  World& world_;
  RenderBackend* backend_ = nullptr;
  std::vector<DrawSource*> sources_;
  std::vector<Camera*> cameras_;
  mutable Camera* mainCamera_ = nullptr;
  mutable long long mainCameraFrame_ = -1;  // the frame mainCamera_ was found in
  std::vector<ParticleSystem*> particles_;
  std::vector<Visit> stack_;  // reused by every walk of the hierarchy
  DrawList list_;
  std::function<void(DrawList&)> overlay_;
  bool frameRequested_ = false;
  std::string screenshotPath_;
  std::string screenshotError_;
  bool screenshotDone_ = false;
  long screenshotTicket_ = 0;
  ScreenshotWriter screenshots_;
  long framesDrawn_ = 0;
};
