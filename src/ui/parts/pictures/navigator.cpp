/*
 * Both functions read the player's `navi_type` afresh on each call: one finds its table row, the
 * other sets up a given picture.
 */
#include "ui/parts/pictures/navigator.h"

#include "app/session/game_mgr.h"
#include "ui/parts/pictures/character_images.h"

namespace ui::common {

Ptr<const NaviCsvData> ownNavigator() {
  return NaviDataContainer::Instance()->getNaviCsvData(gameMgr().user_info()->navi_type);
}

void showOwnNavigator(NaviImage& picture) {
  constexpr int32_t kFullFigure = 80;
  picture.initialize(kFullFigure);
  picture.setDataFromID(gameMgr().user_info()->navi_type);
}

}  // namespace ui::common
