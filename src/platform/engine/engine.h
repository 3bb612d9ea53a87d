#pragma once
// Everything a behaviour usually needs from the engine core.
#include "platform/engine/application.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color_target.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
