#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shared/global/global.h"

// Where the summon machine lies and what it plays: a unit on its pedestal before a background, seen
// through a camera rig of its own. The summon result and the fusion results load these pieces and
// play these clips themselves. Every unit and the rig carry the clips of `CLIP`, and a unit's clips
// are alike in each unit.
struct MachineAssets {
  // The clips of a unit and of the rig: "gu_01000_event00" and "cm_gu_01000_event00" for `Intro`,
  // and so on. `Pose` is the first pose, `Charge` the opening, `Reveal` the prize's moment.
  NAMED_ENUM(CLIP, int32_t, Intro, Pose, Reveal, Close, Charge);

  static constexpr std::string_view GACHA_UNIT_TEMPLATE_PATH =
      "02_Map_Assets/Gacha/GachaUnit_01000/";
  // The one of friend points and gold, the one of crystals and tickets, and the legend's.
  static constexpr std::array<std::string_view, 3> GACHA_UNIT_TEMPLATE_NAMES = {
      "gu_01000", "gu_01001", "gu_03000"};
  static constexpr std::string_view GACHA_UNIT_MATERIAL_PATH =
      "02_Map_Assets/Gacha/GachaUnit_01000/Sources/Materials/";
  static constexpr std::string_view GACHA_BG_TEMPLATE_PATH = "02_Map_Assets/Gacha/GachaBg_01000/";
  static constexpr std::array<std::string_view, 2> GACHA_BG_TEMPLATE_NAMES = {"gb_01000",
                                                                              "gb_03000"};
  static constexpr std::string_view GACHA_UNIT_CAMERA_NAME = "cm_gu_01000";
  static constexpr std::array<std::string_view, 5> GACHA_UNIT_ANIM_NAMES = {
      "gu_01000_event00", "gu_01000_event01", "gu_01000_event02", "gu_01000_event03",
      "gu_01000_event04"};
  static constexpr std::array<std::string_view, 5> GACHA_UNIT_CAMERA_ANIM_NAMES = {
      "cm_gu_01000_event00", "cm_gu_01000_event01", "cm_gu_01000_event02", "cm_gu_01000_event03",
      "cm_gu_01000_event04"};
};
