/*
 * Types a hint out piece by piece and then closes its bubble. Start keeps the full line in
 * strOfTxt and blanks the label; ShowText sets textAnimBool, which lets Update advance the typing.
 * Once the line is complete, DisableText follows after 0.8 s and enables the closing animation,
 * and AfterAnimation reports the end and hides the object.
 */
#include "character_surgery/hud/tool_hint_text.h"

#include <cmath>

#include "platform/animation/animator.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

VT_REGISTER(Tool_HintText)

void Tool_HintText::Reflect(Reflector<Tool_HintText>& r) {
  r.Field("bg", &Tool_HintText::bg)
      .Field("txtString", &Tool_HintText::txtString)
      .Field("strOfTxt", &Tool_HintText::strOfTxt)
      .Field("wordsPerSecond", &Tool_HintText::wordsPerSecond)
      .Field("timeElapsed", &Tool_HintText::timeElapsed)
      .Field("textAnimBool", &Tool_HintText::textAnimBool)
      .Field("txtAnim", &Tool_HintText::txtAnim)
      .Field("onClosed", &Tool_HintText::onClosed)
      .Method("ShowText", &Tool_HintText::ShowText)
      .Method("DisableText", &Tool_HintText::DisableText)
      .Method("AfterAnimation", &Tool_HintText::AfterAnimation);
}

int Tool_HintText::TypedLength(float elapsed, float wordsPerSecond) {
  // At speed 2, 1.6 elapsed gives 3.2, rounded up to 4, so 3 show; 1.5 gives exactly 3, so 2 show.
  // Zero would give -1, hence the clamp, which also keeps the cast to size_t in Update valid.
  const int k = static_cast<int>(std::ceil(elapsed * wordsPerSecond)) - 1;
  return k < 0 ? 0 : k;
}

void Tool_HintText::Start() {
  if (txtString) {
    strOfTxt = txtString->text;
    txtString->text.clear();
  }
  if (bg) {
    Color c = bg->GetColor();
    c.a = 0;
    bg->SetColor(c);
  }
}

void Tool_HintText::ShowText() {
  if (bg) {
    bg->SetEnabled(true);
    Tween::Alpha(bg->gameObject(), 1, 0.5f);
  }
  if (txtString) txtString->SetEnabled(true);
  textAnimBool = true;
}

void Tool_HintText::Update() {
  if (!textAnimBool) return;
  // The typing clock runs at eight times game time, so the default speed of 2 types 16 characters
  // a second.
  timeElapsed += 8 * Time::deltaTime();
  const float w = timeElapsed * wordsPerSecond;
  // Past the last character (at once for an empty hint, which would otherwise
  // keep the tool box locked for good).
  if (w > static_cast<float>(strOfTxt.size())) {
    // TypedLength stays one short of the end, so the last character appears only through this
    // assignment.
    if (txtString) txtString->text = strOfTxt;
    // Cleared so that the next Update does not schedule DisableText again.
    textAnimBool = false;
    Invoke("DisableText", 0.8f);
    return;
  }
  if (txtString) txtString->text = strOfTxt.substr(0, static_cast<size_t>(TypedLength(timeElapsed, wordsPerSecond)));
}

void Tool_HintText::DisableText() {
  if (txtAnim) txtAnim->SetEnabled(true);
  else AfterAnimation();  // a bubble without a closing animation closes at once
}

void Tool_HintText::AfterAnimation() {
  onClosed.Invoke();
  gameObject()->SetActive(false);
}
