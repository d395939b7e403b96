#pragma once

#include "engine/core/named_enum.h"

// The vocabulary of the binary effect format, shared with the packer that writes it.
namespace zorbe {

inline constexpr uint32_t kMagic = 'V' | 'o' << 8 | 'G' << 16;
inline constexpr float kFramesPerSecond = 60;

// The tag of a record. A work's tag plus one is the same work with random ranges.
enum class DATA_TYPE : uint16_t {
  PLUG = 10000,
  WORK = 11000,
  WORK_FIX_POS = 11100,
  WORK_FIX_POS_RND = 11101,
  WORK_FIX_ROT = 11110,
  WORK_FIX_ROT_RND = 11111,
  WORK_FIX_SCALE = 11120,
  WORK_FIX_SCALE_RND = 11121,
  WORK_FIX_COLOR = 11130,
  WORK_LINAER_POS = 11200,
  WORK_LINAER_POS_RND = 11201,
  WORK_LINAER_ROT = 11210,
  WORK_LINAER_ROT_RND = 11211,
  WORK_LINAER_SCALE = 11220,
  WORK_LINAER_SCALE_RND = 11221,
  WORK_LINAER_COLOR = 11230,
  OBJECT = 12000,
  OBJECT_SPRITE = 12100,
  OBJECT_PARTICLE2 = 12200,
  OBJECT_P2CHILD = 12210,
  OBJECT_TRAIL = 12300,
  TRIGGER = 13000,
  TRIGGER_SOUND = 13100,
  PLUG_END = 19990,
  DATA = 20000,
  DATA_OBJECT_NAMES = 20100,
  DATA_SHADER_NAMES = 20200,
  DATA_TEXTURE_NAMES = 20300,
  DATA_SOUND_INFOS = 20400,
  END = 30000,
};

struct PlayFlag {
  enum : uint32_t { kLoop = 1, kPlugEndWait = 2 };
};
// What an effect takes from its parent.
struct ExtendFlag {
  enum : uint32_t { kPosition = 2, kRotation = 4, kScale = 8 };
};

// How a plug turns to the camera.
NAMED_ENUM(BBYPE, uint8_t, NONE, NORMAL, LOOK_AT_CAMERA, MOVEDIR);
NAMED_ENUM(SOUNDTYPE, uint8_t, ST_2D = 1, ST_3D = 2);
// From one key to the next. Any other value is linear too.
NAMED_ENUM(EASING, uint8_t, LINEAR, STEP, IN, OUT);

struct SpriteFlag {
  enum : uint32_t { kYAxisBillboard = 1, kBillboard = 2, kMirrorU = 16, kMirrorV = 32 };
};

struct TrailFlag {
  enum : uint32_t { kCentered = 1, kFacesCamera = 2, kScaled = 4, kMirrorU = 16, kMirrorV = 32 };
};
NAMED_ENUM(TRAIL, uint8_t, DEFAULT, TARGET);
NAMED_ENUM(UV_TYPE, uint8_t, DEFAULT, TILE, FIT);
NAMED_ENUM(COMPLEMENT_TYPE, uint8_t, NONE, DISTANCE, DIV_NUM);

struct EmitterFlag {
  enum : uint32_t {
    kFollowsPosition = 1,
    kFollowsRotation = 2,
    kFollowsScale = 4,
    kAlternatesSpin = 8,
    kOnSurface = 16,
    kChildrenFirst = 64,
    kChildrenOnly = 128,
  };
};
// Where particles start, and where they head.
NAMED_ENUM(AREA, uint8_t, POINT, RECT, CIRCLE, SPHERE, BOX, PILLAR, MESH);
NAMED_ENUM(DIR, uint8_t, PARAM, RADIATE, NORMAL, DIR_INIT_ROT_Y);
// Draw mode, texture mirroring, texture animation and two-colour mode.
NAMED_ENUM(DM, uint8_t, NORMAL, BILLBOARD, BILLBOARD_MOVEDIR, BILLBOARD_YAXIS);
NAMED_ENUM(UM, uint8_t, NORMAL, REVERSE, RAND_REVERSE);
NAMED_ENUM(TA, uint8_t, NONE, NORMAL_PLAY, RAND_PLAY, RAND_SEL);
NAMED_ENUM(C2, uint8_t, NONE, L1D2, L2D1, L1D2S, L2D1S);

// What a particle hands to its child.
struct ChildFlag {
  enum : uint32_t { kColor = 1, kAlpha = 2, kRotation = 4, kScale = 8, kEndsWithParent = 16 };
};

NAMED_ENUM(FORCE_TYPE, int32_t, SPEED, ACCEL, SHAKE, SCREW, ABSORB);
struct ForceFlag {
  enum : uint32_t { kApplied = 1, kLocal = 2 };
};

}  // namespace zorbe
