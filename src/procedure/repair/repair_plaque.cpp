/*
 * Registers the component; its fading all comes from FadeUnderFinger.
 */
#include "procedure/repair/repair_plaque.h"

VT_REGISTER(Repair_Plaque)
