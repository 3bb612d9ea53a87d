/*
 * Registers MoveTool_Amb, which adds only field names to Draggable.
 */
#include "procedure/framework/move_tool_amb.h"

VT_REGISTER(MoveTool_Amb)
