/*
 * Registers the level's two rubbed or burnt-away pieces, which run on FadeUnderFinger.
 */
#include "procedure/heart_vein_blockage/clean_blood.h"
#include "procedure/heart_vein_blockage/heart_vein_plaque.h"

VT_REGISTER(HeartVein_Plaque)
VT_REGISTER(CleanBlood)
