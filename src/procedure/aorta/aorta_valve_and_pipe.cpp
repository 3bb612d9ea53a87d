/*
 * Registers the component, which adds no behaviour to MoveTool_Amb.
 */
#include "procedure/aorta/aorta_valve_and_pipe.h"

VT_REGISTER(Aorta_ValveandPipe)
