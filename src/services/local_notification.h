#pragma once
// Reschedules a come-back reminder, a day ahead with a text drawn at random,
// each time the game goes to the background or comes back.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

struct NotificationEntry {
  std::string title;
  std::string content;
};

// A scene writes an entry as ["title", "content"].
template <>
struct FieldTraits<NotificationEntry> {
  static constexpr FieldKind kind = FieldKind::Plain;
  static constexpr Value::Kind valueKind = Value::Kind::Array;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(const NotificationEntry& e) { return Value::Array({Value::String(e.title), Value::String(e.content)}); }
  static bool FromValue(const Value& v, NotificationEntry& out, std::string& error);
};

class LOcalNotification : public Behaviour {
  VT_COMPONENT(LOcalNotification, Behaviour)

  static inline Singleton<LOcalNotification> instanceNotification;  // the first, kept across scenes

  std::vector<NotificationEntry> Notifications;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  static void Reflect(Reflector<LOcalNotification>& r);
};
