/*
 * Mirrors a button's interactable state onto its tile, redrawing only when the state changes.
 */
#include "menus/locked_look.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"

VT_REGISTER(LockedLook)

void LockedLook::Reflect(Reflector<LockedLook>& r) {
  r.Field("button", &LockedLook::button)
      .Field("tile", &LockedLook::tile)
      .Field("openSprite", &LockedLook::openSprite)
      .Field("lockedSprite", &LockedLook::lockedSprite)
      .Field("number", &LockedLook::number);
}

void LockedLook::LateUpdate() {
  if (!button) return;
  const int open = button->interactable ? 1 : 0;
  // shown_ starts at -1, which matches neither state, so the first pass with a button draws the
  // tile.
  if (open == shown_) return;
  shown_ = open;
  if (tile) tile->sprite = open ? openSprite : lockedSprite;
  if (number) number->SetActive(open == 1);
}
