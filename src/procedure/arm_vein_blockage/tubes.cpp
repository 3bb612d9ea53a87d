/*
 * Registers both tubes; their headers only set up Draggable differently.
 */
#include "procedure/arm_vein_blockage/blockage_tube.h"
#include "procedure/arm_vein_blockage/moving_tube.h"

VT_REGISTER(Blockage_Tube)
VT_REGISTER(MovingTube)
