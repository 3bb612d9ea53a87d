#include "menus/amulance_light.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(AmulanceLight)

void AmulanceLight::Reflect(Reflector<AmulanceLight>& r) {
  r.Field("delay", &AmulanceLight::delay)
      .Field("light", &AmulanceLight::light)
      .Routine("LightAnimation", &AmulanceLight::LightAnimation);
}

void AmulanceLight::Start() {
  if (!light) light = GetComponent<Image>();
  StartCoroutine(LightAnimation());
}

Routine AmulanceLight::LightAnimation() {
  co_await WaitForSeconds(delay);
  if (!light) co_return;
  GameObject* beacon = light->gameObject();
  // Each fade takes 0.3 s and then holds for 0.3 s: a beacon with a delay
  // of 0.6 s is lit while one without is dark.
  for (;;) {
    Tween::Alpha(beacon, 0.3f, 0.3f);
    co_await WaitForSeconds(0.6f);
    Tween::Alpha(beacon, 1, 0.3f);
    co_await WaitForSeconds(0.6f);
  }
}
