#pragma once
// Schedules one repeating reminder, once per run, when the game starts.
#include <string>

#include "platform/engine/engine.h"

class DailyNotification : public Behaviour {
  VT_COMPONENT(DailyNotification, Behaviour)

  static bool isOnceDone;

  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  int NotificationID = 1234;
  int Hours = 24;           // first reminder and repeat interval
  std::string MessageText;  // the reminder's text
  std::string productName = "Ventricle";  // the reminder's title

  void Start() override;

  static void Reflect(Reflector<DailyNotification>& r);
};
