/*
 * Counts down the level's clock and heart rate, and reports failure to SurgeryEnd when either runs
 * out. Start fills both displays and begins the repeating RunTimer, which later starts the
 * repeating BlinkStart through ShowPopup. SurgeryEnd calls back into ClosePopup and StopTime, so
 * both have to bear being called more than once.
 */
#include "procedure/framework/surgery_timer.h"

#include <cstdio>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "procedure/framework/surgery_end.h"

VT_REGISTER(SurgeryTimer)

void SurgeryTimer::Reflect(Reflector<SurgeryTimer>& r) {
  r.Field("timerText", &SurgeryTimer::timerText)
      .Field("hrmText", &SurgeryTimer::hrmText)
      .Field("totalTime", &SurgeryTimer::totalTime)
      .Field("totalHeartRate", &SurgeryTimer::totalHeartRate)
      .Field("timer", &SurgeryTimer::timer)
      .Field("hrm", &SurgeryTimer::hrm)
      .Field("mistakes", &SurgeryTimer::mistakes)
      .Field("bg_img", &SurgeryTimer::bg_img)
      .Field("isWarning", &SurgeryTimer::isWarning)
      .Method("StartTimer", &SurgeryTimer::StartTimer)
      .Method("RunTimer", &SurgeryTimer::RunTimer)
      .Method("StopTime", &SurgeryTimer::StopTime)
      .Method("DisplayTime", &SurgeryTimer::DisplayTime)
      .Method("ShowPopup", &SurgeryTimer::ShowPopup)
      .Method("ClosePopup", &SurgeryTimer::ClosePopup)
      .Method("BlinkStart", &SurgeryTimer::BlinkStart)
      .Method("DecreaseHeartRate", &SurgeryTimer::DecreaseHeartRate)
      .Routine("BG_Blink", &SurgeryTimer::BG_Blink)
      .Routine("HRMAnim", &SurgeryTimer::HRMAnim);
}

namespace {
void SetAlpha(Image* image, float alpha) {
  Color c = image->GetColor();
  c.a = alpha;
  image->SetColor(c);
}
}  // namespace

void SurgeryTimer::Start() {
  if (bg_img) SetAlpha(bg_img, 0);
  hrm = totalHeartRate;
  if (hrmText) hrmText->text = std::to_string(totalHeartRate);
  DisplayTime(totalTime);
  StartTimer();
}

void SurgeryTimer::StartTimer() {
  timer = totalTime;
  // On the game clock, so the clock halts while the game is paused.
  InvokeRepeating("RunTimer", 0.1f, 1);
}

void SurgeryTimer::RunTimer() {
  // Tested before the decrement, so zero stays on screen for a full second. From 180, the tick at
  // 179.1 s shows 0 and the one at 180.1 s fails the level.
  if (timer <= 0) {
    CancelInvoke("RunTimer");
    ClosePopup();
    if (SurgeryEnd* end = SurgeryEnd::_instance) end->GameplayEnd("f");
    return;
  }
  --timer;
  DisplayTime(timer);
  // First true at 29. The flag keeps later ticks from starting another repeating blink each
  // second.
  if (timer < 30 && !isWarning) {
    isWarning = true;
    if (timerText) timerText->SetColor(Color::red());
    ShowPopup();
  }
}

void SurgeryTimer::StopTime() { CancelInvoke("RunTimer"); }

std::string SurgeryTimer::FormatTime(int seconds) {
  // For 3725 s the remainder after whole hours is 125, which gives 2 minutes, and 3725 % 60 gives
  // 5: "02 : 05".
  const int minutes = (seconds % 3600) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds % 60);
  return text;
}

void SurgeryTimer::DisplayTime(int seconds) {
  if (timerText) timerText->text = FormatTime(seconds);
}

void SurgeryTimer::ShowPopup() {
  if (bg_img) bg_img->SetEnabled(true);
  // A blink takes 0.45 s (0.25 s until the fade out starts, 0.2 s for it), so it ends before the
  // next begins 0.7 s after the last.
  InvokeRepeating("BlinkStart", 0.1f, 0.7f);
}

void SurgeryTimer::ClosePopup() {
  if (bg_img) Tween::Alpha(bg_img->gameObject(), 0, 0.2f).IgnoreTimeScale();
  // This stops further blinks; one already waiting in BG_Blink still resumes, but its remaining
  // step also fades to 0.
  CancelInvoke("BlinkStart");
}

void SurgeryTimer::BlinkStart() { StartCoroutine(BG_Blink()); }

Routine SurgeryTimer::BG_Blink() {
  if (!bg_img) co_return;
  Tween::Alpha(bg_img->gameObject(), 1, 0.2f).IgnoreTimeScale();
  co_await WaitForSeconds(0.25f);
  Tween::Alpha(bg_img->gameObject(), 0, 0.2f).IgnoreTimeScale();
}

void SurgeryTimer::DecreaseHeartRate() {
  // At zero the level has already been failed, so further wrong tools neither count as mistakes
  // nor report again.
  if (hrm <= 0) return;
  ++mistakes;
  StartCoroutine(HRMAnim());
  --hrm;
  if (hrmText) hrmText->text = std::to_string(hrm);
  if (hrm == 0) {
    ClosePopup();
    if (SurgeryEnd* end = SurgeryEnd::_instance) end->GameplayEnd("f");
  }
}

Routine SurgeryTimer::HRMAnim() {
  if (!hrmText) co_return;
  GameObject* label = hrmText->gameObject();
  hrmText->SetColor(Color::red());
  Tween::Scale(label, {2, 2, 2}, 0.25f).Ease(Ease::InBack);
  // The waits slightly outlast the 0.25 s growth, and the red stays until 0.8 s after the mistake.
  co_await WaitForSeconds(0.3f);
  Tween::Scale(label, {1, 1, 1}, 0.25f).Ease(Ease::OutBack);
  co_await WaitForSeconds(0.5f);
  hrmText->SetColor(Color::white());
}
