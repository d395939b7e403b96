/*
 * Fills the widgets of the race matching screen from room member records and hands button clicks
 * to the scene singleton. A panel set asks the session for a room's seats and stamps a seat type
 * on the panels; later arrivals find their panel by that stamp, so a set has to be filled before
 * RoomIn can reach it. The belt opens and closes itself according to the message it is given.
 */
#include "raid/race/team_race_matching_parts.h"

#include "raid/race/team_race_matching.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(TeamRaceMatchingInfoBelt);
REGISTER_COMPONENT(TeamRaceMatchingPartyInfo);
REGISTER_COMPONENT(TeamRaceMatchingQuitBtn);
REGISTER_COMPONENT(TeamRaceMatchingMemberPanel);
REGISTER_COMPONENT(ui::battle::TeamRaceMatchingPanelSet);

namespace {

using Member = room::Member;

constexpr int32_t kPictureSize = 81;
constexpr int32_t kPictureKind = 97;
constexpr int32_t kComputerText = 0;
constexpr int32_t kWaitingText = 10;
constexpr int32_t kStartText = 11;
constexpr Color kComputerTint{0.5f, 0.5f, 0.5f, 1};
// The index here is also the index in m_member_panel_list: USER1 goes to panel 0, USER4 to panel
// 3.
constexpr Member kSeats[] = {Member::USER1, Member::USER2, Member::USER3, Member::USER4};

std::string raceText(int32_t id) { return StrTable::format(StrTable::TEAM_RACE, 0, id); }

}  // namespace

// The belt. It is made when it first opens, after its first message: that one stays.

void TeamRaceMatchingInfoBelt::onCreate() {
  UI_InOutObject::onCreate();
  // Writes the label again from the stored message; with none so far, the bound m_type and a count
  // of 0 apply.
  setMessage(m_type, m_count);
}

void TeamRaceMatchingInfoBelt::setMessage(TYPE type, int32_t count) {
  m_type = type;
  m_count = count;
  if (type == TYPE::WaitingStart) {
    m_msg_label->set_text(StrTable::format(StrTable::TEAM_RACE, 0, kStartText, count));
    // A countdown repeats this message: a count of 5 opens the belt, and 4 then just rewrites the
    // label.
    if (!is_open) Open();
    return;
  }
  m_msg_label->set_text(raceText(kWaitingText));
  if (is_open) Close();
}

void TeamRaceMatchingPartyInfo::OnClick() {
  if (const Ref<TeamRaceMatching> scene = TeamRaceMatching::getInstance()) {
    scene->OnSendRoomMatchingConditionReset();
  }
}

void TeamRaceMatchingQuitBtn::OnClickQuit() {
  if (const Ref<TeamRaceMatching> scene = TeamRaceMatching::getInstance()) scene->notifyBack();
}

// A member panel.

bool TeamRaceMatchingMemberPanel::initialize(BATTLE5_MEMBER_TYPE member_type,
                                             DRAVEL_TYPE dravel_type, std::string_view dravel_name,
                                             int32_t costume_id) {
  release();
  m_dravel_img->initialize(kPictureSize, ui::common::DravelImage::kCommanderTopic, kPictureKind);
  m_dravel_img->setCostume(costume_id);
  // The number is padded to two digits: type 3 gives "RaceJob_03".
  m_dravel_icon->set_spriteName(fmt::format(fmt::runtime(kJobIcon), toInt(dravel_type)));
  m_member_type = member_type;
  m_dravel_img->setType(toInt(dravel_type));
  m_dravel_name_lbl->set_text(dravel_name);
  return true;
}

bool TeamRaceMatchingMemberPanel::initialize(BATTLE5_MEMBER_TYPE member_type,
                                             const room::RoomMemberInfo& room_member_info) {
  return initialize(member_type, room_member_info.dravelType(), room_member_info.name,
                    room_member_info.costume_id);
}

// Clears the seat and the name but leaves picture and icon; until the next initialize, a lookup by
// a user seat misses this panel.
void TeamRaceMatchingMemberPanel::release() {
  m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  m_dravel_name_lbl->set_text("");
}

// Leaves m_member_type alone, since the panel was found by it.
void TeamRaceMatchingMemberPanel::RoomIn(const room::RoomMemberInfo& room_member_info) {
  const bool is_cpu = room_member_info.is_cpu != 0;
  m_dravel_img->setCostume(is_cpu ? 0 : room_member_info.costume_id);
  m_dravel_img->setType(room_member_info.dravel_type);
  m_dravel_icon->set_spriteName(fmt::format(fmt::runtime(kJobIcon), room_member_info.dravel_type));
  m_dravel_name_lbl->set_text(is_cpu ? raceText(kComputerText) : room_member_info.name);
  if (const Ref<TextureWidget> picture = m_dravel_img->img()) {
    // White undoes the grey tint when a player takes a seat that the computer held.
    picture->set_color(is_cpu ? kComputerTint : kWhite);
  }
  // Temporary records update the panel without a sound.
  if (room_member_info.is_temp_data) return;
  Sound::onShotSE(is_cpu ? Sound::SE_ID::ONLINE_ENEMY_EXIT : Sound::SE_ID::ONLINE_ENEMY_ENTRY, 1);
}

// A panel set.

namespace ui::battle {

void TeamRaceMatchingPanelSet::initialize(int32_t idx) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return;
  fill(rooms->getOrderOfRaceRoomID(idx));
}

// The whole room at once, so that the members who follow find their panels.
void TeamRaceMatchingPanelSet::initialize(const room::RoomMemberInfo& member_info) {
  fill(member_info.roomid);
}

void TeamRaceMatchingPanelSet::fill(int64_t roomid) {
  m_room_id = roomid;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // Stops at the shorter list: with three panels, USER4 is not shown.
  for (size_t slot = 0; slot < std::size(kSeats) && slot < m_member_panel_list.size(); ++slot) {
    const Member type = kSeats[slot];
    const auto& member = rooms ? rooms->GetRaceRoomMemberInfo(type, roomid) : std::nullopt;
    if (member) {
      m_member_panel_list[slot]->initialize(type, *member);
    } else {
      // An empty seat still gets its type, so that RoomIn finds the panel later. The seat's number
      // doubles as the picture type, with no name and costume 0.
      m_member_panel_list[slot]->initialize(type, static_cast<DRAVEL_TYPE>(toInt(type)), "", 0);
    }
  }
}

void TeamRaceMatchingPanelSet::RoomIn(const room::RoomMemberInfo& member_info) {
  // A member whose seat has no panel in this set is ignored.
  if (const auto panel = getMemberPanel(member_info.member_type)) panel->RoomIn(member_info);
}

Ref<TeamRaceMatchingMemberPanel> TeamRaceMatchingPanelSet::getMemberPanel(
    BATTLE5_MEMBER_TYPE type) const {
  const auto found = std::ranges::find_if(m_member_panel_list, [type](const auto& panel) {
    return panel && panel->member_type() == type;
  });
  return found == m_member_panel_list.end() ? nullptr : *found;
}

void TeamRaceMatchingPanelSet::onDestroyed() {
  for (const auto& panel : m_member_panel_list) {
    // The set destroys its panels' objects itself, then drops the references before the base class
    // finishes.
    if (panel) destroy(panel->object());
  }
  m_member_panel_list.clear();
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
