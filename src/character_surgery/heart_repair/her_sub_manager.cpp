/*
 * Directs the heart repair as a chain of calls: a finished step calls in, and the handler unlocks
 * the next tool through MakeUsable. NextPipe opens the chain with the laser; FatRemoved,
 * InjectionDone and GelDirtRemoved pass it on until SprayDirtRemoved brings in the shock set. Two
 * counters guard the end: the second ElectricShockDone starts the shock, and the fourth
 * GamePlayEnd closes the popup. The machine pictures and the final heartbeat run as endless
 * coroutines beside the chain.
 */
#include "character_surgery/heart_repair/her_sub_manager.h"

#include "character_surgery/heart_repair/her_pointer_tool.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HER_SubManager)

void HER_SubManager::Reflect(Reflector<HER_SubManager>& r) {
  r.Field("isGameplayDone", &HER_SubManager::isGameplayDone)
      .Field("imgOfPipeMachine", &HER_SubManager::imgOfPipeMachine)
      .Field("spritePipeMachine1", &HER_SubManager::spritePipeMachine1)
      .Field("spritePipeMachine2", &HER_SubManager::spritePipeMachine2)
      .Field("pipe1", &HER_SubManager::pipe1)
      .Field("imgOfWeightMachine", &HER_SubManager::imgOfWeightMachine)
      .Field("spriteWeightMachine1", &HER_SubManager::spriteWeightMachine1)
      .Field("spriteWeightMachine2", &HER_SubManager::spriteWeightMachine2)
      .Field("imgHeart", &HER_SubManager::imgHeart)
      .Field("hearts", &HER_SubManager::hearts)
      .Field("laserTool", &HER_SubManager::laserTool)
      .Field("injectionTool", &HER_SubManager::injectionTool)
      .Field("gelTubeTool", &HER_SubManager::gelTubeTool)
      .Field("sprayTool", &HER_SubManager::sprayTool)
      .Field("electricShock", &HER_SubManager::electricShock)
      .Field("imgOfElectricShock", &HER_SubManager::imgOfElectricShock)
      .Field("shockSprites", &HER_SubManager::shockSprites)
      .Field("electricTool", &HER_SubManager::electricTool)
      .Field("pipeRemoveHintParent", &HER_SubManager::pipeRemoveHintParent)
      .Field("leftTools", &HER_SubManager::leftTools)
      .Field("pumpDelay", &HER_SubManager::pumpDelay)
      .Field("electricShockCount", &HER_SubManager::electricShockCount)
      .Field("pipeRemoveCount", &HER_SubManager::pipeRemoveCount)
      .Method("NextPipe", &HER_SubManager::NextPipe)
      .Method("FatRemoved", &HER_SubManager::FatRemoved)
      .Method("InjectionDone", &HER_SubManager::InjectionDone)
      .Method("GelDirtRemoved", &HER_SubManager::GelDirtRemoved)
      .Method("SprayDirtRemoved", &HER_SubManager::SprayDirtRemoved)
      .Method("ElectricShockDone", &HER_SubManager::ElectricShockDone)
      .Method("GamePlayEnd", &HER_SubManager::GamePlayEnd);
}

void HER_SubManager::Start() {
  _popupManager = HS_PopupManager::instance;
  StartCoroutine(PipeMachine());
}

void HER_SubManager::Show(Image* image, Sprite* sprite) {
  // Without a sprite the image keeps its present picture but is still switched on.
  if (!image) return;
  if (sprite) image->sprite = sprite;
  image->SetEnabled(true);
}

void HER_SubManager::MakeUsable(GameObject* tool) {
  if (!tool) return;
  // NextPipe is virtual, so a tool type can add its own preparation here; an object without the
  // component is passed over.
  if (auto* t = tool->GetComponent<HER_PointerTool>()) t->NextPipe();
}

Routine HER_SubManager::PipeMachine() {
  co_await WaitForSeconds(1.5f);
  if (pipe1) pipe1->SetActive(true);
  // This loop has no exit, so anything that must happen once, such as showing pipe1, has to come
  // before it.
  for (;;) {
    Show(imgOfPipeMachine, spritePipeMachine1);
    co_await WaitForSeconds(0.2f);
    Show(imgOfPipeMachine, spritePipeMachine2);
    co_await WaitForSeconds(0.2f);
  }
}

void HER_SubManager::NextPipe() {
  MakeUsable(laserTool);
  // Call this once: every call starts another endless loop on the same weight machine picture.
  StartCoroutine(WeightMachine());
}

Routine HER_SubManager::WeightMachine() {
  if (imgOfWeightMachine) imgOfWeightMachine->SetEnabled(true);
  if (laserTool) laserTool->SetActive(true);
  for (;;) {
    Show(imgOfWeightMachine, spriteWeightMachine1);
    co_await WaitForSeconds(0.2f);
    Show(imgOfWeightMachine, spriteWeightMachine2);
    co_await WaitForSeconds(0.2f);
  }
}

void HER_SubManager::FatRemoved() { MakeUsable(injectionTool); }
void HER_SubManager::InjectionDone() { MakeUsable(gelTubeTool); }
void HER_SubManager::GelDirtRemoved() { MakeUsable(sprayTool); }

void HER_SubManager::SprayDirtRemoved() {
  // The used tools glide off to local x -1000 over 0.5 s, while the shock set is switched on at
  // once and does not wait for them.
  if (leftTools) Tween::MoveLocalX(leftTools, -1000, 0.5f).Ease(Ease::Linear);
  if (electricShock) electricShock->SetActive(true);
}

void HER_SubManager::ElectricShockDone() {
  // The count rises before the test, so the second call starts the shock, and the equality keeps a
  // third call from starting it again.
  if (++electricShockCount == 2) StartCoroutine(Shock());
}

Routine HER_SubManager::Shock() {
  co_await WaitForSeconds(0.1f);
  if (imgOfElectricShock) imgOfElectricShock->SetEnabled(true);
  // One round runs up and back down through the frames. Three rounds make 12 steps, which take 2.4
  // s at the default pumpDelay of 0.2 s.
  static constexpr int kFlash[] = {0, 1, 2, 1};
  for (int round = 0; round < 3; ++round) {
    for (int frame : kFlash) {
      // A frame missing from the list is skipped but its wait still runs, so a short list does not
      // change the timing.
      if (frame < static_cast<int>(shockSprites.size())) Show(imgOfElectricShock, shockSprites[frame]);
      co_await WaitForSeconds(pumpDelay);
    }
  }
  if (imgOfElectricShock) imgOfElectricShock->SetEnabled(false);
  // Started rather than awaited, because HeartBeat never returns and the steps below would not be
  // reached.
  StartCoroutine(HeartBeat());
  for (GameObject* paddle : electricTool)
    if (paddle) paddle->SendMessage("MoveBack");
  co_await WaitForSeconds(1);
  if (electricShock) Tween::MoveLocal(electricShock, {0, -486, 0}, 0.5f).Ease(Ease::Linear);
  // The flag changes together with the removal hint, a second after the paddles were told to move
  // back and just as the shock set begins to slide off.
  isGameplayDone = true;
  if (pipeRemoveHintParent) pipeRemoveHintParent->SetActive(true);
}

Routine HER_SubManager::HeartBeat() {
  co_await WaitForSeconds(0.1f);
  // Frame 0 is not repeated at the end, since the loop shows it next: 0, 1, 2, 1, 0, 1 and so on.
  // A beat lasts four pumpDelays, 0.8 s at the default.
  static constexpr int kBeat[] = {0, 1, 2, 1};
  for (;;) {
    for (int frame : kBeat) {
      if (frame < static_cast<int>(hearts.size())) Show(imgHeart, hearts[frame]);
      co_await WaitForSeconds(pumpDelay);
    }
  }
}

void HER_SubManager::GamePlayEnd() {
  // Removals are counted even without a manager. The closing routine is started on the popup
  // manager, not on this object, and only at the fourth removal.
  if (++pipeRemoveCount == 4 && _popupManager) _popupManager->StartCoroutine("CloseHeartRepair");
}
