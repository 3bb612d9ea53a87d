#pragma once
// What lies under the skin shows only as far as the retractor has opened the
// chest: the pictures below this object take their opacity from the width of
// the open wound, so the organs appear with the cranks that open it and go
// again with the cranks that close it.
#include <vector>

#include "platform/engine/engine.h"

class Image;

class HS_ChestReveal : public Behaviour {
  VT_COMPONENT(HS_ChestReveal, Behaviour)

  Image* wound = nullptr;   // the open wound the retractor widens
  float closedWidth = 20;   // nothing shows at this width
  float openWidth = 623;    // everything shows from this width
  // More groups under the skin elsewhere in the scene (the rib cage's place,
  // the cut and clip points), which follow the same opening.
  std::vector<GameObject*> alsoInside;

  void LateUpdate() override;

  static void Reflect(Reflector<HS_ChestReveal>& r);

 private:
  void Apply(GameObject* root, float alpha);
  float shown_ = -1;
};
