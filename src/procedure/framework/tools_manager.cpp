/*
 * Decides which tool may be taken, keeps track of the one in hand and swaps the level's
 * sub-scenes. EnableTool tags the next tool "MoveTool" and sets canSelect; SelectTool demands both
 * and otherwise charges the player and runs WrongTool. UnselectTool takes the tag away and clears
 * canSelect until the next EnableTool. ChangeScene and ChangeSceneTo both end in SwitchUnderFade.
 */
#include "procedure/framework/tools_manager.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/framework/surgery_timer.h"
#include "shell/fade.h"
#include "shell/my_constants.h"
#include "shell/sound_controller.h"

VT_REGISTER(ToolsManager)

void ToolsManager::Reflect(Reflector<ToolsManager>& r) {
  r.Field("tools", &ToolsManager::tools)
      .Field("scenes", &ToolsManager::scenes)
      .Field("tool_no", &ToolsManager::tool_no)
      .Field("currTool", &ToolsManager::currTool)
      .Field("toolSelected", &ToolsManager::toolSelected)
      .Field("canSelect", &ToolsManager::canSelect)
      .Field("trayTool", &ToolsManager::trayTool)
      .Method("EnableTool", &ToolsManager::EnableTool)
      .Method("SelectTool", &ToolsManager::SelectTool)
      .Method("UnselectTool", &ToolsManager::UnselectTool)
      .Method("ShowHint", &ToolsManager::ShowHint)
      .Method("DisableHint", &ToolsManager::DisableHint)
      .Method("ChangeSceneTo", &ToolsManager::ChangeSceneTo)
      .Routine("WrongTool", &ToolsManager::WrongTool);
}

namespace {
// The selected picture is the tool's first child; null when the tool is null or has no child.
GameObject* SelectedLook(GameObject* tool) {
  Transform* t = tool ? tool->transform() : nullptr;
  return t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

// Exactly one look shows at a time. The idle one is hidden through its Image, because deactivating
// the tool would hide the child as well. The tool must not be null.
void ShowIdleLook(GameObject* tool, bool idle) {
  if (auto* image = tool->GetComponent<Image>()) image->SetEnabled(idle);
  if (GameObject* look = SelectedLook(tool)) look->SetActive(!idle);
}
}  // namespace

void ToolsManager::Start() {
  if (SoundController* sc = SoundController::_SC) {
    sc->StopBgMusic();
    sc->StopMainMenuMusic();
  }
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayBgMusic(); });
  EnableTool();
  MyConstants::IS_GAME_RUNNING = true;
}

GameObject* ToolsManager::DueTool() const {
  // EnableTool has already moved tool_no on: after its first call tool_no is 1 and the due tool is
  // tools[0]. Before that the index is -1 and the result is null.
  const int due = tool_no - 1;
  return due >= 0 && due < static_cast<int>(tools.size()) ? tools[due] : nullptr;
}

void ToolsManager::EnableTool() {
  // A level asks at most once per tool; past the end there is nothing to make due.
  if (tool_no < 0 || tool_no >= static_cast<int>(tools.size()) || !tools[tool_no]) return;
  toolSelected = false;
  canSelect = true;
  tools[tool_no]->SetTag("MoveTool");
  // The pulse waits a second, so a player who finds the tool sooner never sees it: SelectTool
  // cancels the call.
  Invoke("ShowHint", 1);
  ++tool_no;
}

void ToolsManager::ShowHint() {
  if (GameObject* tool = DueTool()) Tween::Scale(tool, {1.1f, 1.1f, 1.1f}, 0.15f).PingPong();
}

void ToolsManager::DisableHint() {
  if (GameObject* tool = DueTool()) Tween::Cancel(tool, TweenProperty::Scale);
}

void ToolsManager::SelectTool(GameObject* tool) {
  if (!MyConstants::IS_GAME_RUNNING || !tool) return;
  // Done before the check, since a wrong tool also shows its selected look, which WrongTool tints
  // red and then puts back.
  ShowIdleLook(tool, false);

  if (!tool->CompareTag("MoveTool") || !canSelect) {
    if (SurgeryTimer* timer = SurgeryTimer::_surgeryTimer) timer->DecreaseHeartRate();
    StartCoroutine(WrongTool(tool));
    return;
  }
  // The tool already in hand stays in hand, even once the next tool is due.
  if (toolSelected || tool == currTool) return;
  if (currTool) UnselectTool();

  ProcedureCues::PlayTrack(&SoundController_Amb::_toolSelect);
  // Without a name this drops every pending Invoke of this object, the delayed ShowHint among
  // them.
  CancelInvoke();
  currTool = tool;
  toolSelected = true;
  Tween::Scale(tool, {1.1f, 1.1f, 1.1f}, 0.3f).Ease(Ease::OutBack);
  if (tool->name() == trayTool)
    if (BottomTray* tray = BottomTray::_instance) tray->TrayIn();
}

Routine ToolsManager::WrongTool(GameObject* tool) {
  if (!tool) co_return;
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableCross();
  GameObject* look = SelectedLook(tool);
  Image* lookImage = look ? look->GetComponent<Image>() : nullptr;
  if (lookImage) lookImage->SetColor(Color::red());
  // The pop to 1.2 and the settle back to 1 that starts 0.4 s after it.
  Tween::Scale(tool, {1.2f, 1.2f, 1.2f}, 0.3f).Ease(Ease::OutBack);
  // Just outlasts the 0.3 s pop; with the 0.09 s below it makes up the 0.4 s.
  co_await WaitForSeconds(0.31f);
  ShowIdleLook(tool, true);
  if (lookImage) lookImage->SetColor(Color::white());
  co_await WaitForSeconds(0.09f);
  Tween::Scale(tool, {1, 1, 1}, 0.3f).Ease(Ease::OutBack);
}

void ToolsManager::UnselectTool() {
  // Cleared even with nothing in hand: until EnableTool runs, a tap on any tool counts as wrong
  // while the game is running.
  canSelect = false;
  if (!currTool) return;
  currTool->SetTag("Untagged");
  ShowIdleLook(currTool, true);
  Tween::Scale(currTool, {1, 1, 1}, 0.3f).Ease(Ease::OutBack);
  currTool = nullptr;
}

void ToolsManager::ChangeScene(int open, int close, int delay) {
  StartCoroutine(ChangeScene_E(open, close, delay));
}

Routine ToolsManager::ChangeScene_E(int open, int close, int delay) {
  // The delay comes on top of the fade's own second, so a delay of 2 switches the views after 3 s.
  co_await WaitForSeconds(static_cast<float>(delay));
  co_await SwitchUnderFade(open, close);
}

void ToolsManager::ChangeSceneTo(int open) { StartCoroutine(SwitchUnderFade(open, -1)); }

// close < 0: whichever other sub-scene is shown when the switch comes.
Routine ToolsManager::SwitchUnderFade(int open, int close) {
  if (Fade* fade = Fade::_instance) fade->FadeInFadeOut();
  co_await WaitForSeconds(1);
  const int count = static_cast<int>(scenes.size());
  // With open 2 and close 1 only scene 1 is hidden; with close -1 every active scene but 2 is.
  // Skipping open keeps the scene about to be shown from being switched off first.
  for (int i = 0; i < count; ++i)
    if (scenes[i] && i != open && (i == close || (close < 0 && scenes[i]->activeSelf()))) scenes[i]->SetActive(false);
  // An open outside the list shows nothing, so -1 with a valid close merely hides that scene.
  if (open >= 0 && open < count && scenes[open]) scenes[open]->SetActive(true);
}
