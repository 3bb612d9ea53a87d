/*
 * Runs one behaviour in two roles: on the machine it slides and animates, on a pipe it handles
 * dragging, docking and tapping. Docking a pipe brings the next, and the fourth starts the pumping
 * and moves the level on. ChangePipeTags later turns the docked pipes from things to drag into
 * things to tap, and the tap count, kept on the HS_Pipes object found in Start, sends the machine
 * away when it reaches four.
 */
#include "character_surgery/open_heart/hs_heart_machine.h"

#include <algorithm>

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/assets/resources.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"

VT_REGISTER(HS_Pipes)
VT_REGISTER(HS_HeartMachine)

void HS_Pipes::Reflect(Reflector<HS_Pipes>& r) { r.Field("pipe_no", &HS_Pipes::pipe_no); }

void HS_HeartMachine::Reflect(Reflector<HS_HeartMachine>& r) {
  r.Field("machine_img", &HS_HeartMachine::machine_img)
      .Field("tween", &HS_HeartMachine::tween)
      .Field("pipes", &HS_HeartMachine::pipes)
      .Field("machine_loc", &HS_HeartMachine::machine_loc)
      .Field("pipe_hints", &HS_HeartMachine::pipe_hints)
      .Method("BringPipe", &HS_HeartMachine::BringPipe)
      .Method("PipeBeginDrag", &HS_HeartMachine::PipeBeginDrag)
      .Method("PipeDrag", &HS_HeartMachine::PipeDrag)
      .Method("PipeClick", &HS_HeartMachine::PipeClick)
      .Method("ChangePipeTags", &HS_HeartMachine::ChangePipeTags)
      .Method("MachineRun", &HS_HeartMachine::MachineRun)
      .Routine("BringMachine", &HS_HeartMachine::BringMachine)
      .Routine("MachineBack", &HS_HeartMachine::MachineBack);
}

void HS_HeartMachine::Start() {
  machine_loc = "Zoom_Gameplay_2/Moving Tools/pipe_machine/machine_";
  _tray = FindObjectOfType<HS_Handtray>(true);
  _pipe = FindObjectOfType<HS_Pipes>(true);
}

// A pipe's own instance must list that pipe, or drops and taps on it are ignored.
bool HS_HeartMachine::IsPipe() const { return std::find(pipes.begin(), pipes.end(), gameObject()) != pipes.end(); }

// Climbs from the running picture to the instance above it. Without a picture, or when the climb
// ends on a pipe, the caller itself is returned.
HS_HeartMachine* HS_HeartMachine::Machine() {
  if (machine_img)
    if (auto* m = machine_img->gameObject()->GetComponentInParent<HS_HeartMachine>(); m && !m->IsPipe()) return m;
  return this;
}

Routine HS_HeartMachine::BringMachine(float delay) {
  co_await WaitForSeconds(delay);
  if (tween) {
    tween->SetEnabled(true);
    tween->PlayForward();
  }
  co_await WaitForSeconds(0.3f);
  BringPipe(0);
}

// Takes a list index, while pipe names count from 1. An index outside the list, or an empty entry,
// does nothing.
void HS_HeartMachine::BringPipe(int n) {
  if (n < 0 || n >= static_cast<int>(pipes.size()) || !pipes[n]) return;
  GameObject* pipe = pipes[n];
  HS::ShowImage(pipe, true);
  Tween::MoveLocal(pipe, {250, 0, 0}, 0.35f);
  if (auto* pulse = pipe->GetComponent<TweenScale>()) pulse->SetEnabled(true);
}

void HS_HeartMachine::PipeBeginDrag() {
  if (!CompareTag("MoveToolTag")) return;
  for (GameObject* hint : pipe_hints)
    if (hint) hint->SetActive(true);
}

void HS_HeartMachine::PipeDrag(GameObject* pipe) {
  if (!pipe || !pipe->CompareTag("MoveToolTag")) return;
  // The pulse must stop before the scale is reset, or the tween would go on changing it.
  if (auto* pulse = pipe->GetComponent<TweenScale>()) pulse->SetEnabled(false);
  pipe->transform()->SetLocalScale({1, 1, 1});
  pipe->transform()->SetPosition(PointerWorldPoint());
}

void HS_HeartMachine::OnTriggerEnter2D(GameObject* other) {
  if (!IsPipe() || !other || !other->CompareTag("PippeColliderTag") || !CompareTag("MoveToolTag")) return;
  GameObject* pipe = gameObject();
  pipe->transform()->SetParent(other->transform(), true);
  // Losing the tag pins the pipe in its socket: PipeDrag and this callback both refuse an untagged
  // pipe.
  pipe->SetTag("Untagged");
  HS::EnableCollider(pipe, false);
  HS::EnableCollider(other, false);
  Tween::MoveLocal(pipe, {-50, -167, 0}, 0.1f);
  // Pipe "1" gives 1, and BringPipe(1) fetches the second list entry. A name that is no number
  // gives 0 and takes neither branch.
  const int number = std::atoi(pipe->name().c_str());
  HS_Tools* tools = HS::Director();
  if (number >= 1 && number <= 3) {
    BringPipe(number);
  } else if (number == 4) {
    // The repeat is started on the machine's instance, because MachineRun uses that instance's
    // picture and sprite path.
    Machine()->InvokeRepeating("MachineRun", 0.5f, 0.5f);
    if (_tray) _tray->ChangeHeart();
    // Character 3 gets the popup here in place of the hand tray.
    if (MyConstants::CHAR_NO == 3) {
      if (HS_PopupManager* popups = HS_PopupManager::instance) popups->OpenPopup();
    } else if (_tray) {
      _tray->StartCoroutine(_tray->BringTray(0.2f));
    }
    if (tools) tools->PlayFinishParticles(other->parent(), 0, -50, -10);
  }
  HS::ShowImage(HS::Child(other, 0), false);
  if (tools) tools->StartCoroutine(tools->Pop(pipe));
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}

void HS_HeartMachine::MachineRun() { StartCoroutine(RunningFrames()); }

// Frames 1, 2, a hold, 2, 1: one pump of the machine every half second.
Routine HS_HeartMachine::RunningFrames() {
  auto show = [this](const char* n) {
    if (!machine_img) return;
    // A sprite that fails to load leaves the previous frame showing.
    if (Sprite* sprite = Resources::LoadSprite(machine_loc + n)) machine_img->sprite = sprite;
    machine_img->SetEnabled(true);
  };
  show("1");
  co_await WaitForSeconds(0.05f);
  show("2");
  co_await WaitForSeconds(0.05f);
  co_await WaitForSeconds(0.05f);
  show("2");
  co_await WaitForSeconds(0.05f);
  show("1");
}

void HS_HeartMachine::ChangePipeTags() {
  for (GameObject* pipe : pipes) {
    if (!pipe) continue;
    // With this tag PipeDrag turns the pipe down and PipeClick accepts it.
    pipe->SetTag("ClickToolTag");
    if (GameObject* hint = HS::Child(pipe, 0)) hint->SetActive(true);
  }
}

void HS_HeartMachine::OnPointerClick(const PointerEventData& e) {
  if (!e.dragging && IsPipe()) PipeClick(gameObject());
}

void HS_HeartMachine::PipeClick(GameObject* pipe) {
  if (!pipe || !pipe->CompareTag("ClickToolTag")) return;
  if (_pipe) ++_pipe->pipe_no;
  HS_HeartMachine* machine = Machine();
  // The pipe joins the machine before it moves, so its end point is measured from the machine and
  // it travels along when the machine slides out.
  pipe->transform()->SetParent(machine->transform(), true);
  Tween::RotateLocalZ(pipe, -300, 0.2f).Ease(Ease::Linear);
  Tween::MoveLocal(pipe, {100, -800, 0}, 0.2f).Ease(Ease::Linear);
  if (GameObject* hint = HS::Child(pipe, 0)) hint->SetActive(false);
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  if (_pipe && _pipe->pipe_no == 4) {
    machine->StartCoroutine(machine->MachineBack(0.2f));
    if (HS_Tools* tools = HS::Director()) tools->EnableTool(9);
  }
}

Routine HS_HeartMachine::MachineBack(float delay) {
  co_await WaitForSeconds(delay);
  if (tween) {
    tween->SetEnabled(true);
    tween->PlayReverse();
  }
  if (HS_Tools* tools = HS::Director()) tools->EnableTool(9);
}
