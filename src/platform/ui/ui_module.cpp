#include "platform/ui/ui_module.h"

#include <algorithm>
#include <optional>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

void UiModule::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiModule::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiModule::RefreshCanvases() {
  // Most refreshes find nothing changed, and most canvases can tell so at a
  // glance. For the others the main camera's view is asked once; a canvas
  // that moves may carry the camera along, so after a move it is asked again.
  if (canvases_.empty()) return;
  const Camera* mainCamera = Camera::main();
  const float aspect = Screen::aspect();
  std::optional<Canvas::MainCamera> main;
  for (size_t i = 0; i < canvases_.size(); ++i) {
    if (canvases_[i]->Unchanged(mainCamera, aspect)) continue;
    if (!main) main = Canvas::MainCamera{mainCamera, MainView()};
    if (canvases_[i]->Refresh(&*main)) main.reset();
  }
}

void UiModule::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input || phase == FramePhase::Pointer || phase == FramePhase::FrameEnd) RefreshCanvases();
}

void UiModule::OnComponentDestroyed(Component* component) {
  if (auto* c = GameObject::As<Canvas>(component)) RemoveCanvas(c);
}
