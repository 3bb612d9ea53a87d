#pragma once
// The two limits of a procedure level, shown at the top of the screen: a
// clock counting whole seconds down from the level's budget (red, with a
// blinking warning, below 30 s) and the heart rate, which drops by one for
// every wrong tool. Either running out fails the procedure.
#include <string>

#include "platform/engine/engine.h"

class Image;
class Text;

class SurgeryTimer : public Behaviour {
  VT_COMPONENT(SurgeryTimer, Behaviour)

  static inline Singleton<SurgeryTimer, ClaimWhen::Awake> _surgeryTimer;

  Text* timerText = nullptr;
  Text* hrmText = nullptr;
  int totalTime = 180;      // seconds
  int totalHeartRate = 5;
  int timer = 0;            // seconds left
  int hrm = 0;              // heart rate left
  int mistakes = 0;
  Image* bg_img = nullptr;  // the warning background behind the clock
  bool isWarning = false;

  void Start() override;

  void StartTimer();
  void RunTimer();
  void StopTime();
  void DisplayTime(int seconds);
  void ShowPopup();
  void ClosePopup();
  void BlinkStart();
  void DecreaseHeartRate();

  Routine BG_Blink();
  Routine HRMAnim();

  // "MM : SS" with at least two digits each; whole hours are dropped.
  static std::string FormatTime(int seconds);

  static void Reflect(Reflector<SurgeryTimer>& r);
};
