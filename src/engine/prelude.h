#pragma once

// What all game code is written in. Precompiled; include it first in every game header.

#include "engine/core/asset.h"
#include "engine/core/component_macros.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/named_enum.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/standard.h"
#include "engine/core/time.h"

using namespace engine;
