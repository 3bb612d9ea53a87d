#include "character_surgery/open_heart/hud_link.h"

#include "platform/engine/engine.h"

namespace {
// Calls a reflected method on the first live behaviour of that type name.
void CallOnType(std::string_view type, const std::string& method, const Value& arg) {
  for (GameObject* o : World::Current().AllObjects()) {
    if (!o || o->destroyed()) continue;
    if (Component* c = o->GetComponent(type)) {
      if (const MethodInfo* m = c->Type().FindMethod(method)) m->call(*c, arg);
      return;
    }
  }
}
}  // namespace

namespace HudLink {
void IncreaseXP() { CallOnType("XP", "IncreaseXP", {}); }
void ShowPopup(const std::string& message) { CallOnType("Superhero_Popup", "ShowPopup", Value::String(message)); }
}  // namespace HudLink
