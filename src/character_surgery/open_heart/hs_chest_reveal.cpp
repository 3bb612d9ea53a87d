/*
 * Turns the width of the open wound into an opacity and writes it to the images under this object
 * and the extra roots, but only on frames where the value has changed.
 */
#include "character_surgery/open_heart/hs_chest_reveal.h"

#include <algorithm>

#include "platform/ui/image.h"

VT_REGISTER(HS_ChestReveal)

void HS_ChestReveal::Reflect(Reflector<HS_ChestReveal>& r) {
  r.Field("wound", &HS_ChestReveal::wound)
      .Field("closedWidth", &HS_ChestReveal::closedWidth)
      .Field("openWidth", &HS_ChestReveal::openWidth)
      .Field("alsoInside", &HS_ChestReveal::alsoInside);
}

void HS_ChestReveal::LateUpdate() {
  if (!wound || openWidth <= closedWidth) return;
  const RectTransform* rect = wound->rectTransform();
  if (!rect) return;
  // With the default widths, 321.5 gives 301.5 / 603 = 0.5. The guard above keeps the divisor
  // positive.
  const float shown = std::clamp((rect->sizeDelta().x - closedWidth) / (openWidth - closedWidth), 0.0f, 1.0f);
  if (shown == shown_) return;
  shown_ = shown;
  Apply(gameObject(), shown);
  for (GameObject* root : alsoInside) Apply(root, shown);
}

void HS_ChestReveal::Apply(GameObject* root, float alpha) {
  if (!root) return;
  for (Image* image : root->GetComponentsInChildren<Image>(true)) {
    Color c = image->color;
    c.a = alpha;
    image->color = c;
  }
}
