/*
 * Stops the procedure, fixes its result and reveals it in timed steps, then leads to the selection
 * screen. GameplayEnd starts GameplayEnd_E, which does the stopping and the reveal; NextButton
 * starts ChangeScene. The first result wins through gameEnd, and shownSuccess_ hands it back to
 * GameplayEnd for the unlocking.
 */
#include "procedure/framework/surgery_end.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/framework/surgery_timer.h"
#include "procedure/framework/tools_manager.h"
#include "services/advertisement_wrapper.h"
#include "shell/exit.h"
#include "shell/fade.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/numbers.h"

VT_REGISTER(SurgeryEnd)

void SurgeryEnd::Reflect(Reflector<SurgeryEnd>& r) {
  r.Field("BG", &SurgeryEnd::BG)
      .Field("popup", &SurgeryEnd::popup)
      .Field("opStatus", &SurgeryEnd::opStatus)
      .Field("greetingText", &SurgeryEnd::greetingText)
      .Field("textItems", &SurgeryEnd::textItems)
      .Field("levelNumber", &SurgeryEnd::levelNumber)
      .Field("gameEnd", &SurgeryEnd::gameEnd)
      .Method("GameplayEnd", &SurgeryEnd::GameplayEnd)
      .Method("NextButton", &SurgeryEnd::NextButton)
      .Routine("GameplayEnd_E", &SurgeryEnd::GameplayEnd_E)
      .Routine("ChangeScene", &SurgeryEnd::ChangeScene);
}

namespace {
// Null for a missing background or one without an Image, so callers need a single test.
Image* DimOf(GameObject* bg) { return bg ? bg->GetComponent<Image>() : nullptr; }
}  // namespace

void SurgeryEnd::Start() {
  // Clear and off: the dimming layer must not take the taps of the procedure.
  if (Image* dim = DimOf(BG)) {
    Color c = dim->GetColor();
    c.a = 0;
    dim->SetColor(c);
    dim->SetEnabled(false);
  }
}

void SurgeryEnd::GameplayEnd(std::string status) {
  // The test below reads shownSuccess_, so the routine has to run up to its first wait inside this
  // call.
  StartCoroutine(GameplayEnd_E(status));
  // Only a success that is the result on screen unlocks: a late success after
  // a failure already shown must not open the next level.
  if (status == "s" && shownSuccess_) {
    // The stored level only rises: a win on level 5 turns a stored 5 into 6, but leaves an 8 as it
    // is.
    const int next = levelNumber + 1;
    if (MyUtils::GetInt(MyConstants::LevelsUnlocked) < next) MyUtils::SetInt(MyConstants::LevelsUnlocked, next);
  }
}

Routine SurgeryEnd::GameplayEnd_E(std::string status) {
  SurgeryTimer* timer = SurgeryTimer::_surgeryTimer;
  if (timer) timer->ClosePopup();
  if (ToolsManager* tools = ToolsManager::_instance) tools->DisableHint();
  // Cleared before the waits below, so ToolsManager ignores taps on tools while the result is
  // being revealed.
  MyConstants::IS_GAME_RUNNING = false;
  if (timer) timer->StopTime();
  // From now on the (still clear) dimming layer takes every tap, so nothing
  // under it (the pause toggle included) can set the procedure going again.
  if (Image* dim = DimOf(BG)) dim->SetEnabled(true);

  // The steps above run again on a repeated call; the figures, the greeting and the reveal below
  // happen once.
  if (gameEnd) co_return;
  gameEnd = true;

  const bool success = status == "s";
  shownSuccess_ = success;
  const int hrm = timer ? timer->hrm : 0;
  // With a budget of 180 s and 45 s left this gives 135 s. Without a timer all three figures are
  // zero.
  const int used = timer ? timer->totalTime - timer->timer : 0;
  const int mistakes = timer ? timer->mistakes : 0;
  const std::string figures[3] = {std::to_string(hrm), Numbers::SecToString(used < 0 ? 0 : used),
                                  std::to_string(mistakes)};
  // The order of textItems decides which label gets which figure; labels past the third keep their
  // text.
  for (size_t i = 0; i < textItems.size() && i < 3; ++i)
    if (textItems[i]) textItems[i]->text = figures[i];

  GameObject* stamp = nullptr;
  Transform* stamps = opStatus ? opStatus->transform() : nullptr;
  const int stampIndex = success ? 0 : 1;
  // A missing stamp child leaves stamp null, and the reveal then goes on without it.
  if (stamps && stamps->childCount() > stampIndex) stamp = stamps->GetChild(stampIndex)->gameObject();
  if (success) {
    if (greetingText) greetingText->text = "Good Job, surgeon!";
    MyUtils::SetBool(MyConstants::IS_FIRST_TIME_SURGERY, true);
  } else {
    if (greetingText) greetingText->text = "Bad luck, surgeon!";
    for (Text* item : textItems)
      if (item) item->SetColor(Color::red());
  }

  co_await WaitForSeconds(2);
  if (success) ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayChime_1(); });
  if (AdvertisementWrapper* ads = AdvertisementWrapper::instance) {
    ads->ShowInterstitial();
    ads->ShowBigBanner(PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::BottomRight);
  }
  if (Image* dim = DimOf(BG)) {
    dim->SetEnabled(true);
    Tween::Alpha(BG, 1, 0.3f);
  }
  // Each wait equals the tween before it (0.3 s, then 0.8 s), so the panel moves once the screen
  // is dimmed and the figures follow once it has arrived.
  co_await WaitForSeconds(0.3f);

  if (popup) Tween::MoveLocalY(popup, 0, 0.8f).Ease(Ease::OutBack);
  co_await WaitForSeconds(0.8f);

  // The figures start 0.2 s apart but take 0.4 s each, so they overlap; the stamp starts together
  // with the last one.
  for (size_t i = 0; i < textItems.size(); ++i) {
    co_await WaitForSeconds(0.2f);
    if (textItems[i]) Tween::Scale(textItems[i]->gameObject(), {1, 1, 1}, 0.4f).Ease(Ease::OutBack);
    if (i + 1 == textItems.size() && stamp) {
      stamp->SetActive(true);
      Tween::Scale(stamp, {1, 1, 1}, 0.4f).Ease(Ease::OutBack);
    }
  }
  // With no figures the loop never runs, so the stamp is shown here instead.
  if (textItems.empty() && stamp) {
    stamp->SetActive(true);
    Tween::Scale(stamp, {1, 1, 1}, 0.4f).Ease(Ease::OutBack);
  }
}

void SurgeryEnd::NextButton() {
  // A second press while the fade runs would load the selection screens twice.
  if (leaving_) return;
  leaving_ = true;
  if (AdvertisementWrapper* ads = AdvertisementWrapper::instance)
    ads->ShowBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
  StartCoroutine(ChangeScene());
}

Routine SurgeryEnd::ChangeScene() {
  Exit::stopAtLoading = true;
  if (Fade* fade = Fade::_instance) fade->FadeInFadeOut();
  // Gives the fade a second to run before the scene is replaced.
  co_await WaitForSeconds(1);
  SceneManager::LoadScene("SelectionScreen");
}
