#include "platform/ui/ui_module.h"

#include <algorithm>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

void UiModule::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiModule::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiModule::RefreshCanvases() {
  // The main camera's view is asked once; a canvas that moves may carry the
  // camera along, so after a move it is asked again.
  std::optional<CameraView> mainView;
  for (size_t i = 0; i < canvases_.size(); ++i) {
    if (!mainView) mainView = MainView();
    if (canvases_[i]->Refresh(&*mainView)) mainView.reset();
  }
}

void UiModule::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input || phase == FramePhase::Pointer || phase == FramePhase::FrameEnd) RefreshCanvases();
}

void UiModule::OnComponentDestroyed(Component* component) {
  if (auto* c = GameObject::As<Canvas>(component)) RemoveCanvas(c);
}
