/*
 * Fades a full-screen image by tweening its alpha. Each of the four fades finds the image, then
 * cancels pending invokes and running coroutines before it starts its own tween. Where the fade
 * ends clear, a coroutine timed to the tween switches the image off; FadeIn starts none, so its
 * cover stays. With no image found, the helpers do nothing.
 */
#include "shell/fade.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(Fade)

void Fade::Reflect(Reflector<Fade>& r) {
  r.Field("imgOfFade", &Fade::imgOfFade)
      .Field("delayFadeInStart", &Fade::delayFadeInStart)
      .Method("ScreenLoad", &Fade::ScreenLoad)
      .Method("FadeIn", &Fade::FadeIn)
      .Method("FadeOut", &Fade::FadeOut)
      .Method("FadeInFadeOut", &Fade::FadeInFadeOut)
      .Routine("DisableFadeImage", &Fade::DisableFadeImage)
      .Routine("FadeOutE", &Fade::FadeOutE)
      .Routine("FadeInThenFadeOutAnimE", &Fade::FadeInThenFadeOutAnimE);
}

void Fade::Start() {
  TakeImage();
  if (delayFadeInStart) Invoke("ScreenLoad", 1);
  else ScreenLoad();
}

void Fade::TakeImage() {
  if (!imgOfFade) imgOfFade = GetComponent<Image>();
}

void Fade::ShowImage(bool on) {
  if (imgOfFade) imgOfFade->SetEnabled(on);
}

void Fade::SetAlpha(float alpha) {
  if (!imgOfFade) return;
  // A colour tween still running would overwrite the alpha set below on its next step.
  Tween::Cancel(imgOfFade->gameObject(), TweenProperty::Color);
  Color c = imgOfFade->GetColor();
  c.a = alpha;
  imgOfFade->SetColor(c);
}

void Fade::AlphaTo(float alpha, float seconds) {
  if (imgOfFade) Tween::Alpha(imgOfFade->gameObject(), alpha, seconds).Ease(Ease::Linear).IgnoreTimeScale();
}

// Each fade takes over from the one before: a cover asked for while the
// scene is still being revealed must not be switched off by the reveal's end.
void Fade::ScreenLoad() {
  TakeImage();
  CancelInvoke();
  StopAllCoroutines();
  SetAlpha(1);
  AlphaTo(0, 2);
  StartCoroutine(DisableFadeImage());
}

Routine Fade::DisableFadeImage() {
  // Keep this equal to the tween length in ScreenLoad: a shorter wait would cut the reveal off
  // before the image is clear.
  co_await WaitForSeconds(2);
  ShowImage(false);
}

void Fade::FadeIn() {
  TakeImage();
  // A ScreenLoad still pending from Start would otherwise turn this cover back into a reveal.
  CancelInvoke();
  StopAllCoroutines();
  // An earlier reveal may have left the image switched off.
  ShowImage(true);
  SetAlpha(0);
  AlphaTo(1, 1);
}

void Fade::FadeOut() {
  TakeImage();
  CancelInvoke();
  StopAllCoroutines();
  SetAlpha(1);
  AlphaTo(0, 1);
  StartCoroutine(FadeOutE());
}

Routine Fade::FadeOutE() {
  co_await WaitForSeconds(1);
  ShowImage(false);
}

void Fade::FadeInFadeOut() {
  TakeImage();
  CancelInvoke();
  StopAllCoroutines();
  ShowImage(true);
  StartCoroutine(FadeInThenFadeOutAnimE());
}

Routine Fade::FadeInThenFadeOutAnimE() {
  SetAlpha(0);
  AlphaTo(1, 0.7f);
  // Has to outlast the 0.7 s tween above, or the image would begin to clear before it is opaque.
  co_await WaitForSeconds(0.8f);
  AlphaTo(0, 0.7f);
  co_await WaitForSeconds(0.7f);
  ShowImage(false);
}
