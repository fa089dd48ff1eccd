#pragma once
// Everything a component needs from the engine core in one include.

#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/math_util.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
