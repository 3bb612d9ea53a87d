#include "procedure/wound/my_wound_cut.h"

#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/tools_manager.h"
#include "shell/my_constants.h"

VT_REGISTER(MyWoundCut)

void MyWoundCut::Reflect(Reflector<MyWoundCut>& r) {
  r.Field("mask", &MyWoundCut::mask)
      .Field("factor", &MyWoundCut::factor)
      .Field("canIntract", &MyWoundCut::canIntract)
      .Field("canCut", &MyWoundCut::canCut)
      .Field("currentBeginPoint", &MyWoundCut::currentBeginPoint)
      .Field("lastX", &MyWoundCut::lastX)
      .Field("currentX", &MyWoundCut::currentX)
      .Field("maskX", &MyWoundCut::maskX)
      .Field("initial", &MyWoundCut::initial)
      .Field("totalMaskX", &MyWoundCut::totalMaskX)
      .Field("curr", &MyWoundCut::curr)
      .Field("pos", &MyWoundCut::pos)
      .Field("hint", &MyWoundCut::hint);
}

void MyWoundCut::Start() { totalMaskX = maskX; }

void MyWoundCut::Update() {
  if (!MyConstants::IS_GAME_RUNNING || Input::touchCount() == 0) return;
  // The first finger only: a second one never cuts.
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began: Press(touch.position); break;
    case TouchPhase::Moved: Drag(touch.position); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: Release(); break;
    case TouchPhase::Stationary: break;
  }
}

float MyWoundCut::LocalHeight(Vec2 screen) {
  Camera* camera = Camera::main();
  curr = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 10}) : Vec3{};
  pos = transform()->InverseTransformPoint(curr);
  return pos.y + factor;
}

void MyWoundCut::Press(Vec2 screen) {
  // The cut answers only while the tool that makes it is in hand (its
  // selected look switches this collider on), not to any stroke on the screen.
  auto* box = GetComponent<BoxCollider2D>();
  if (!box || !box->enabled()) return;
  initial = LocalHeight(screen);
  if (currentBeginPoint < initial) {
    lastX = initial;
    canCut = true;
    if (hint) hint->SetActive(false);
  }
}

void MyWoundCut::Drag(Vec2 screen) {
  if (!canIntract || !canCut) return;
  currentX = LocalHeight(screen);
  if (!(lastX > currentX) || !mask) return;
  Transform* m = mask->transform();
  const Vec3 at = m->localPosition();
  if (at.y > 0 && currentX < currentBeginPoint) {
    m->SetLocalPosition({at.x, currentX, 0});
    lastX = maskX = currentBeginPoint = currentX;
  } else if (at.y < 0.1f) {
    m->SetLocalPosition({at.x, 0, 0});
    Finish();
  }
}

void MyWoundCut::Finish() {
  canIntract = false;
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (hint) hint->SetActive(false);
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
  if (ToolsManager* tools = ToolsManager::_instance) tools->UnselectTool();
  if (BottomTray* tray = BottomTray::_instance) tray->Invoke("TrayIn", 1);
}

void MyWoundCut::Release() {
  canCut = false;
  if (hint) hint->SetActive(canIntract);
}
