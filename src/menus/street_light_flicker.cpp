/*
 * Dims and restores a light's image in bursts for as long as its routine runs.
 */
#include "menus/street_light_flicker.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(StreetLightFlicker)

void StreetLightFlicker::Reflect(Reflector<StreetLightFlicker>& r) {
  r.Field("light", &StreetLightFlicker::light)
      .Field("minFlickerSpeed", &StreetLightFlicker::minFlickerSpeed)
      .Field("maxFlickerSpeed", &StreetLightFlicker::maxFlickerSpeed)
      .Field("minRepeat", &StreetLightFlicker::minRepeat)
      .Field("maxRepeat", &StreetLightFlicker::maxRepeat)
      .Routine("Flicker_E", &StreetLightFlicker::Flicker_E);
}

void StreetLightFlicker::Start() {
  // An image set in the scene wins; otherwise the one on this object is used, and with neither the
  // routine ends at once.
  if (!light) light = GetComponent<Image>();
  StartCoroutine(Flicker_E());
}

Routine StreetLightFlicker::Flicker_E() {
  if (!light) co_return;
  GameObject* lamp = light->gameObject();
  for (;;) {
    // A burst of two to four dips, the count drawn afresh after each one.
    for (int count = 0; count < Random::Range(2, 5); ++count) {
      float t = Random::Range(minFlickerSpeed, maxFlickerSpeed);
      Tween::Alpha(lamp, 0.5f, t);
      // Waiting as long as the fade lasts lets it finish before the next begins; with the default
      // speeds a whole dip takes 0.1 to 0.2 seconds.
      co_await WaitForSeconds(t);
      t = Random::Range(minFlickerSpeed, maxFlickerSpeed);
      Tween::Alpha(lamp, 1, t);
      co_await WaitForSeconds(t);
    }
    co_await WaitForSeconds(Random::Range(minRepeat, maxRepeat));
  }
}
