/*
 * Fills and slides the small parts of the team battle room and passes their presses on. The quit
 * and setup buttons hand their press to TeamRoom, which decides whether it counts, while the start
 * button sends its requests through the room client itself. The message belt's type decides which
 * of its text setters may write to the label they share.
 */
#include "raid/rooms/team_rm_parts.h"

#include "engine/anim/animation.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_room.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"

REGISTER_COMPONENT(TeamRmStageInfoBelt);
REGISTER_COMPONENT(TeamRmComment);
REGISTER_COMPONENT(TeamRmPartyInfo);
REGISTER_COMPONENT(TeamRmQuitBtn);
REGISTER_COMPONENT(TeamRmSetupBtn);
REGISTER_COMPONENT(TeamRmStartBtn);
REGISTER_COMPONENT(TeamRmInfoBelt);

namespace {

constexpr int32_t kRoomTexts = 10;
constexpr int32_t kCountText = 3;
constexpr std::string_view kInfoLoopClip = "TeamRm_InfoTxt_Loop_00";

}  // namespace

void TeamRmStageInfoBelt::Open(Action callback) {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  UI_InOutObject::Open(std::move(callback));
  m_stage_label->set_text(teams->mp_select_boss_group ? teams->mp_select_boss_group->name : "");
  m_floor_label->set_text(teams->mp_select_boss_info ? teams->mp_select_boss_info->difficulty : "");
}

void TeamRmQuitBtn::OnClick() {
  if (const Ref<TeamRoom> room = TeamRoom::getInstance()) room->notifyBack();
}

void TeamRmSetupBtn::OnClick() {
  if (const Ref<TeamRoom> room = TeamRoom::getInstance()) room->OnSendRoomMatchingConditionReset();
}

// The start button.

void TeamRmStartBtn::set_onDisable(bool is_disable) {
  // Greyed, the button stays in view, but OnClick and OnCancel both return early.
  m_is_disable = is_disable;
  m_tint->color = is_disable ? m_disable_color : kWhite;
}

void TeamRmStartBtn::SetType(TYPE type) {
  if (type == m_type) return;
  m_type = type;
  m_btn_sprite->set_spriteName(type == TYPE::CANCEL ? CANCEL_SPRITE : START_SPRITE);
}

void TeamRmStartBtn::OnClick() {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (m_is_disable || !rooms) return;
  if (m_type == TYPE::CANCEL) {
    // The sprite stays on cancel until OnCancel switches it back.
    rooms->mp_battlesv_client->SendRoomCountdownCancelRequest();
    return;
  }
  if (!rooms->IsRoomMemberMinimum()) return;
  rooms->mp_battlesv_client->SendRoomCountdownStartRequest();
  // Without the countdown option the type stays START, so a later press asks for a start again.
  if (m_countdown) SetType(TYPE::CANCEL);
}

void TeamRmStartBtn::OnCancel() {
  if (m_is_disable) return;
  // With the countdown option the button never left, so only its face changes; otherwise it has to
  // slide in again.
  if (m_countdown) return SetType(TYPE::START);
  Open();
}

// The message belt.

void TeamRmInfoBelt::onCreate() {
  UI_InOutObject::onCreate();
  m_msg_anim_state = m_msg_animetion->state(kInfoLoopClip);
}

void TeamRmInfoBelt::SetType(TYPE type) {
  m_type = type;
  if (!m_msg_anim_state) return;
  if (type == TYPE::MSG) {
    m_msg_anim_state->speed = 1;
    m_msg_animetion->play(kInfoLoopClip);
  } else {
    // A count holds the loop still at the middle of its clip, 0.5 of its length.
    m_msg_anim_state->speed = 0;
    m_msg_anim_state->set_normalizedTime(0.5f);
  }
}

// The message asked for is the one shown.
void TeamRmInfoBelt::SetMassage(MSG msg) {
  // The message is kept even while a count is shown, so SetMassage() without arguments can bring
  // it back after SetType(MSG).
  m_msg = msg;
  if (m_type == TYPE::MSG) {
    m_msg_label->set_text(StrTable::format(StrTable::TEAM_BATTLE, kRoomTexts, toInt(m_msg)));
  }
}

void TeamRmInfoBelt::SetCount(int32_t count) {
  if (m_type != TYPE::COUNT) return;
  m_msg_label->set_text(StrTable::format(StrTable::TEAM_BATTLE, kRoomTexts, kCountText, count));
}
