/*
 * Registers the angioplasty tool base and switches off a tool's own collider for Arrive.
 */
#include "character_surgery/angioplasty/ang_tool.h"

#include "character_surgery/open_heart/hs_common.h"

VT_REGISTER(ANG_Tool)

void ANG_Tool::DisableOwnCollider() { HS::EnableCollider(gameObject(), false); }
