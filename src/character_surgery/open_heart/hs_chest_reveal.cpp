#include "character_surgery/open_heart/hs_chest_reveal.h"

#include <algorithm>

#include "platform/ui/image.h"

VT_REGISTER(HS_ChestReveal)

void HS_ChestReveal::Reflect(Reflector<HS_ChestReveal>& r) {
  r.Field("wound", &HS_ChestReveal::wound)
      .Field("closedWidth", &HS_ChestReveal::closedWidth)
      .Field("openWidth", &HS_ChestReveal::openWidth);
}

void HS_ChestReveal::LateUpdate() {
  if (!wound || openWidth <= closedWidth) return;
  const RectTransform* rect = wound->rectTransform();
  if (!rect) return;
  const float shown = std::clamp((rect->sizeDelta().x - closedWidth) / (openWidth - closedWidth), 0.0f, 1.0f);
  if (shown == shown_) return;
  shown_ = shown;
  for (Image* image : gameObject()->GetComponentsInChildren<Image>(true)) {
    Color c = image->color;
    c.a = shown;
    image->color = c;
  }
}
