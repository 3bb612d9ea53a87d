/*
 * Null-tolerant lookups and switches, so that tools can pass on a missing object or component
 * without testing it first.
 */
#include "character_surgery/open_heart/hs_common.h"

#include "character_surgery/open_heart/hs_tools.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/image.h"

namespace HS {

Image* ImageOf(GameObject* object) { return object ? object->GetComponent<Image>() : nullptr; }

void ShowImage(GameObject* object, bool on) {
  if (Image* image = ImageOf(object)) image->SetEnabled(on);
}

void EnableCollider(GameObject* object, bool on) {
  if (!object) return;
  if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

GameObject* Child(GameObject* object, int index) {
  if (!object || index < 0 || index >= object->transform()->childCount()) return nullptr;
  return object->transform()->GetChild(index)->gameObject();
}

// Searches the scene on each call and may give null, which callers test for.
HS_Tools* Director() { return FindObjectOfType<HS_Tools>(true); }

}  // namespace HS
