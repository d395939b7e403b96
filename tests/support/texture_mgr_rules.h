/*
 * Passes each call straight on to the static `TextureMgr` function that builds the name, so the
 * tests check the real rule and not a copy of it. It holds no state and needs no `TextureMgr`
 * instance.
 */
#pragma once

#include "assets/pictures/texture_mgr.h"

// The naming rules that `TextureMgr` keeps to itself, for the tests that hold them to their names.
struct TextureMgrRules {
  static std::string cardIcon(int32_t size, int32_t pict_id, int32_t pict_kind) {
    return TextureMgr::_getCardIconName(size, pict_id, pict_kind);
  }
  static std::string cardFrame(int32_t size, RARITY rarity) {
    return TextureMgr::_getCardFrameName(size, rarity);
  }
  static std::string naviIcon(int32_t size, int32_t pict_id) {
    return TextureMgr::_getNaviIconName(size, pict_id);
  }
  static std::string sphereBG(int32_t size, RARITY rarity) {
    return TextureMgr::_getSphereBGName(size, rarity);
  }
  static std::string enemyIcon(int32_t size, int32_t pict_id) {
    return TextureMgr::_getEnemyIconName(size, pict_id);
  }
  // The number of arguments picks the overload: two or four.
  static std::string enemyIcon(int32_t size, int32_t topic, int32_t ver, int32_t kind) {
    return TextureMgr::_getEnemyIconName(size, topic, ver, kind);
  }
};
