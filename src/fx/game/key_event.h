#pragma once

#include "engine/prelude.h"

// Something that happens at a fixed time of an effect.
struct KeyEvent {
  NAMED_ENUM(TYPE, int32_t, SE_PLAY, SE_STOP);

  float time = 0;
  TYPE type = TYPE::SE_PLAY;
  int32_t se_id = 0;
};
