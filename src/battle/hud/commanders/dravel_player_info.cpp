/*
 * Shows the local player's honor title: RoomIn fetches the name from HonorDefs, and setHonor fills
 * the label or hides the group.
 */
#include "battle/hud/commanders/dravel_player_info.h"

#include "home/honors/honor_deck.h"

namespace ui::battle {

REGISTER_COMPONENT(DravelPlayerInfo);

void DravelPlayerInfo::setHonor(std::string_view honor_name) {
  m_honor_grp.obj->setActive(!honor_name.empty());
  m_honor_grp.lbl->set_text(honor_name);
}

void DravelPlayerInfo::RoomIn(const room::RoomMemberInfo&) {
  setHonor(honor::HonorDefs::getSelfHonorDeckName());
}

}  // namespace ui::battle
