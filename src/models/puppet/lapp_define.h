#pragma once

#include "engine/prelude.h"
#include "engine/puppet/puppet_motion.h"

// The names and numbers that puppets and their callers share.
struct LAppDefine {
  static constexpr bool DEBUG_LOG = engine::kPuppetDebugLog;
  static constexpr bool DEBUG_DRAW_HIT_AREA = false;

  // The touch view's zoom range.
  static constexpr float VIEW_MAX_SCALE = 2.0f;
  static constexpr float VIEW_MIN_SCALE = 0.8f;
  // A puppet's gaze follows a finger across this much of its own space, and no further.
  static constexpr float VIEW_LOGICAL_LEFT = -1;
  static constexpr float VIEW_LOGICAL_RIGHT = 1;
  // The limits of the touch view's logical view and the screen it maps.
  static constexpr float VIEW_LOGICAL_MAX_LEFT = -2;
  static constexpr float VIEW_LOGICAL_MAX_RIGHT = 2;
  static constexpr float VIEW_LOGICAL_MAX_BOTTOM = -2;
  static constexpr float VIEW_LOGICAL_MAX_TOP = 2;
  static constexpr float SCREEN_WIDTH = 20;
  static constexpr float SCREEN_HEIGHT = 20;

  static constexpr char MOTION_GROUP_IDLE[] = "idle";
  static constexpr char MOTION_GROUP_TAP_BODY[] = "tap_body";
  static constexpr char MOTION_GROUP_SHAKE[] = "shake";
  static constexpr char MOTION_GROUP_JOINT[] = "joint";
  static constexpr char MOTION_GROUP_NAVI[] = "navi";
  static constexpr char MOTION_GROUP_CHANGE[] = "change";
  static constexpr char MOTION_GROUP_GAME_START[] = "game_start";
  static constexpr char MOTION_GROUP_GAME_RESTART[] = "game_restart";

  static constexpr char HIT_AREA_HEAD[] = "head";
  static constexpr char HIT_AREA_BODY[] = "body";

  static constexpr int32_t PRIORITY_NONE = 0;
  static constexpr int32_t PRIORITY_IDLE = 1;
  static constexpr int32_t PRIORITY_NORMAL = 2;
  static constexpr int32_t PRIORITY_FORCE = 3;
};
