/*
 * Shows the centre value at first, then a random one after a second and every five seconds from
 * then on. Start overwrites hrm_min and hrm_max, whatever the scene gave them.
 */
#include "procedure/framework/hrm.h"

#include "platform/ui/text.h"

VT_REGISTER(HRM)

void HRM::Reflect(Reflector<HRM>& r) {
  r.Field("hrmText", &HRM::hrmText)
      .Field("hrmValue", &HRM::hrmValue)
      .Field("hrm_min", &HRM::hrm_min)
      .Field("hrm_max", &HRM::hrm_max)
      .Method("ChangeValue", &HRM::ChangeValue);
}

void HRM::Start() {
  if (!hrmText) hrmText = GetComponent<Text>();
  if (hrmText) hrmText->text = std::to_string(hrmValue);
  hrm_min = hrmValue - 5;
  hrm_max = hrmValue + 5;
  InvokeRepeating("ChangeValue", 1, 5);
}

void HRM::ChangeValue() {
  if (hrmText) hrmText->text = std::to_string(Random::Range(hrm_min, hrm_max));
}
