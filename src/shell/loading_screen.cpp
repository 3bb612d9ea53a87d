/*
 * Animates a loading panel with two independent coroutines: one bounces the letters in turn, the
 * other fills the bar. Start also switches on a randomly picked character child, provided there
 * are at least three. Once it has letters, the bounce loop has no end of its own, while the bar's
 * routine stops when the bar is full or isLoaded is set.
 */
#include "shell/loading_screen.h"

#include <algorithm>

#include "platform/ui/image.h"

VT_REGISTER(LoadingScreen)

void LoadingScreen::Reflect(Reflector<LoadingScreen>& r) {
  r.Field("mainCharacter", &LoadingScreen::mainCharacter)
      .Field("loadingBar", &LoadingScreen::loadingBar)
      .Field("letters", &LoadingScreen::letters)
      .Field("isLoaded", &LoadingScreen::isLoaded)
      .Routine("DotAnimation", &LoadingScreen::DotAnimation)
      .Routine("FillBar", &LoadingScreen::FillBar);
}

void LoadingScreen::Start() {
  // The bar shows only its filled part, whatever the scene made of it.
  if (loadingBar) loadingBar->type = ImageType::Filled;
  if (mainCharacter && mainCharacter->childCount() >= 3)
    mainCharacter->GetChild(Random::Range(0, 3))->gameObject()->SetActive(true);
  StartCoroutine(DotAnimation());
  StartCoroutine(FillBar());
}

Routine LoadingScreen::DotAnimation() {
  co_await WaitForSeconds(0.1f);
  if (letters.empty()) co_return;
  for (;;) {
    for (GameObject* letter : letters) {
      if (!letter) continue;
      const Vec3 rest = letter->transform()->localPosition();
      tween = Tween::MoveLocal(letter, {rest.x, rest.y + 12, rest.z}, 0.05f).Ease(Ease::Linear);
      co_await WaitForSeconds(0.05f);
      // Ends the upward tween even if it is running late, so it cannot pull against the downward
      // one started next.
      tween.Cancel();
      co_await WaitForSeconds(0.01f);
      const Vec3 up = letter->transform()->localPosition();
      tween = Tween::MoveLocal(letter, {up.x, 0, up.z}, 0.05f).Ease(Ease::Linear);
      co_await WaitForSeconds(0.05f);
      tween.Cancel();
    }
    // Besides spacing the rounds, this wait makes the loop yield even when all the letters are
    // null.
    co_await WaitForSeconds(0.1f);
  }
}

Routine LoadingScreen::FillBar() {
  co_await WaitForSeconds(1);
  if (!loadingBar) co_return;
  // 0.005 for every 0.01 s that passed, so the bar takes about 2 s whatever
  // the frame rate.
  float unspent = 0;
  while (!isLoaded) {
    co_await WaitForSeconds(0.01f);
    unspent += Time::deltaTime();
    const int steps = static_cast<int>(unspent / 0.01f);
    // The remainder carries over: a 0.016 s frame pays 1 step and keeps 0.006, and the next one
    // then has 0.022, pays 2 steps and keeps 0.002.
    unspent -= steps * 0.01f;
    loadingBar->fillAmount = std::min(1.0f, loadingBar->fillAmount + 0.005f * steps);
    if (loadingBar->fillAmount >= 1) co_return;
  }
}
