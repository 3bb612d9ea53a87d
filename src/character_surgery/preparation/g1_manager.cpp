/*
 * Leads the preparation through its tools in list order. The first tap on the toolbox opens it
 * and, half a second later, calls EnableTool; each further call closes off the tool just used and
 * readies the next, and the call after the last tool ends the level. toolNo holds the current
 * tool, and canTap locks the box from a tap or a new tool until EnableToolBox frees it.
 */
#include "character_surgery/preparation/g1_manager.h"

#include "character_surgery/hud/superhero_popup.h"
#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/hud/tool_hint_text.h"
#include "character_surgery/hud/top_bar.h"
#include "character_surgery/hud/xp.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/animation/animation.h"
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "procedure/framework/move_tool.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"
#include "shell/my_constants.h"

VT_REGISTER(G1_Manager)

void G1_Manager::Reflect(Reflector<G1_Manager>& r) {
  r.Field("toolBox", &G1_Manager::toolBox)
      .Field("toolAnim", &G1_Manager::toolAnim)
      .Field("tools", &G1_Manager::tools)
      .Field("toolNo", &G1_Manager::toolNo)
      .Field("GameplayEndParticles", &G1_Manager::GameplayEndParticles)
      .Field("isToolBoxOpen", &G1_Manager::isToolBoxOpen)
      .Field("openForFirstTime", &G1_Manager::openForFirstTime)
      .Field("canTap", &G1_Manager::canTap)
      .Method("TapToolBox", &G1_Manager::TapToolBox)
      .Method("EnableToolBox", &G1_Manager::EnableToolBox)
      .Method("EnableTool", &G1_Manager::EnableTool)
      .Method("GameplayEnd", &G1_Manager::GameplayEnd)
      .Method("Back", &G1_Manager::Back);
}

void G1_Manager::Start() {
  PreparationCues::Play([](SoundController& sc) { sc.PlayMainMenuMusic(); });
  canTap = true;
}

void G1_Manager::TapToolBox() {
  if (!canTap) return;
  canTap = false;
  PreparationCues::Play([](SoundController& sc) { sc.PlayToolBox(); });
  if (toolBox) {
    GameObject* button = toolBox->gameObject();
    Tween::Scale(button, {1.2f, 1.2f, 1.2f}, 0.2f).Local().Ease(Ease::Linear);
    // Delayed by the length of the first tween, so the button shrinks only after it has grown.
    Tween::Scale(button, {1, 1.1f, 1.1f}, 0.2f).Local().Ease(Ease::Linear).Delay(0.2f);
  }
  if (isToolBoxOpen) {
    if (toolAnim) toolAnim->Play("closeToolBox");
    isToolBoxOpen = false;
    return;
  }
  if (toolAnim) toolAnim->Play("openToolBox");
  isToolBoxOpen = true;
  // Opening the box again later doesn't advance the tools; only the first opening does.
  if (!openForFirstTime) {
    openForFirstTime = true;
    Invoke("EnableTool", 0.5f);
  }
}

void G1_Manager::EnableToolBox() { canTap = true; }

void G1_Manager::EnableTool() {
  const int count = static_cast<int>(tools.size());
  // With three tools and toolNo at 0, the call moves on to 1 and completes 0; at 2 there is no
  // next tool, so it completes 2 and ends the level a second later.
  const bool ending = toolNo + 1 >= count;
  if (ending) {
    Invoke("GameplayEnd", 1);
  } else {
    ++toolNo;
    MakeUsable(tools[static_cast<size_t>(toolNo)]);
  }
  if (toolNo == 0) return;  // the first tool has only just become usable
  // The tool just finished: the one before the new one, or the last.
  const int done = ending ? toolNo : toolNo - 1;
  if (done >= 0 && done < count) Completed(tools[static_cast<size_t>(done)]);
}

void G1_Manager::MakeUsable(GameObject* tool) {
  if (!tool) return;
  tool->SetTag("MoveTool");
  if (auto* image = tool->GetComponent<Image>()) image->SetColor({1, 1, 1, 1});
  Tween::Scale(tool, {1.1f, 1.1f, 1.1f}, 0.15f).Local().PingPong();
  // The hint sits on the first child of the slot, so the tool must still be in its slot here.
  if (Transform* slot = tool->transform()->parent(); slot && slot->childCount() > 0)
    if (auto* hint = slot->GetChild(0)->gameObject()->GetComponent<Tool_HintText>()) hint->Invoke("ShowText", 0.5f);
  if (ToolBar* bar = ToolBar::instance)
    if (auto* move = tool->GetComponent<MoveTool>()) bar->StartBar(move->totalCollisions);
  // The box can't be closed over the new tool until EnableToolBox is called.
  canTap = false;
}

void G1_Manager::Completed(GameObject* tool) {
  if (ToolBar* bar = ToolBar::instance) bar->Invoke("ResetBar", 0.8f);
  // The tool's slot: a syringe or tube may still stand docked on the patient.
  Transform* slot = nullptr;
  if (tool) {
    auto* move = tool->GetComponent<MoveTool>();
    // Without a MoveTool or a toolParent the present parent has to serve. A null tool gets no
    // star, but the experience is still given.
    slot = move && move->toolParent ? move->toolParent : tool->transform()->parent();
  }
  if (slot)
    if (Transform* star = slot->Find("star"))
      Tween::Scale(star->gameObject(), {1, 1, 1}, 0.5f).Local().Ease(Ease::OutBack).Delay(1);
  if (XP* xp = XP::instance) xp->IncreaseXP();
}

void G1_Manager::GameplayEnd() {
  if (TopBar* top = TopBar::instance) top->runTimer = false;
  if (toolAnim) toolAnim->Play("closeToolBox");
  PreparationCues::Play([](SoundController& sc) { sc.PlayGoodJobSound(); });
  if (GameplayEndParticles) GameplayEndParticles->SetActive(true);
  // Only a first success writes: a missing value reads as 1 and becomes 2, while a stored 4 stays
  // 4.
  if (Store::GetInt(MyConstants::LevelsUnlocked, 1) <= 1) Store::SetInt(MyConstants::LevelsUnlocked, 2);
  if (Superhero_Popup* popup = Superhero_Popup::instance) {
    popup->sceneChange = "SelectionScreen";
    popup->ShowPopup("WELL DONE!\n\nSurgery Prepration Successful");
  }
  AdRequests::ShowInterstitial();
  AdRequests::ShowBigBanner();
}

void G1_Manager::Back() {
  // Set before the load, so the flag is already up when the next scene starts.
  Exit::stopAtLoading = true;
  SceneManager::LoadScene("SelectionScreen");
}
