#pragma once
// The hint bubble that introduces a tool: it fades in, types its line out,
// waits a moment and plays its closing animation, whose end lets the tool
// box answer taps again (onClosed) and hides the bubble.
#include <string>

#include "platform/engine/engine.h"

class Animator;
class Image;
class Text;

class Tool_HintText : public Behaviour {
  VT_COMPONENT(Tool_HintText, Behaviour)

  Image* bg = nullptr;           // the bubble's own picture
  Text* txtString = nullptr;     // the hint line; its scene text is the hint
  std::string strOfTxt;          // the full hint, taken at start
  float wordsPerSecond = 2;      // typing speed factor (characters, in fact)
  float timeElapsed = 0;
  bool textAnimBool = false;     // typing is under way
  Animator* txtAnim = nullptr;   // the closing animation, off until typing ends
  EventList onClosed;            // the level's "the tool box may be tapped again"

  void Start() override;
  void Update() override;

  void ShowText();
  void DisableText();
  void AfterAnimation();

  static void Reflect(Reflector<Tool_HintText>& r);

  // How many characters show after `elapsed` of typing: the smallest whole
  // number not below elapsed x speed, less one.
  static int TypedLength(float elapsed, float wordsPerSecond);
};
