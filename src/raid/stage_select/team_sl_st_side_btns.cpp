/*
 * Connects the side buttons of the raid stage select to the running scene and matches their
 * pictures and labels to the current boss tab. Parts that take presses hook their OnClick to a
 * collider below them in onCreate, and each handler looks the scene up only when pressed, so
 * without one the press does nothing. The switch button keeps its state in its sprite name:
 * SetBtnSprite writes the last two digits and UpdateGuide reads them back.
 */
#include "raid/stage_select/team_sl_st_side_btns.h"

#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "raid/partner_select/team_sl_pl.h"
#include "raid/stage_select/team_sl_st.h"
#include "shared/text/str_table.h"
#include "story/tutorial/quest_guide_mgr.h"

REGISTER_COMPONENT(TeamSlStSwitchBtn);
REGISTER_COMPONENT(TeamSlStBackBtn);
REGISTER_COMPONENT(TeamSLStEventChangeBtn);
REGISTER_COMPONENT(TeamSlStKeyScheduleBtn);
REGISTER_COMPONENT(TeamSlStAlchemistDeckEditBtn);

namespace {

using BOSS_TYPE = TeamBtMgr::BOSS_TYPE;

// The press of the button below the part; its relay names no handler, as the part's would be
// taken for the pressed object's own.
void relayClicks(UI_InOutObject& part, Action on_click) {
  if (const Ref<BoxCollider> button = part.object()->getComponentInChildren<BoxCollider>()) {
    // The handler is added to those already there, so a second call for the same part would run it
    // twice per press.
    PointerEvents::of(button->object())->clicked += std::move(on_click);
  }
}

// Swaps the last two characters: "Icon_00" with "01" gives "Icon_01". A name shorter than two
// characters is dropped, leaving the suffix alone.
std::string withSuffix(const std::string& name, std::string_view suffix) {
  return name.substr(0, name.size() >= 2 ? name.size() - 2 : 0) + std::string(suffix);
}

}  // namespace

void TeamSlStSwitchBtn::onCreate() {
  UI_InOutObject::onCreate();
  relayClicks(*this, bind(this, &TeamSlStSwitchBtn::OnClick));
}

void TeamSlStSwitchBtn::SetType() {
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) SetBtnSprite(teams->mp_boss_type);
}

void TeamSlStSwitchBtn::SetBtnSprite(BOSS_TYPE type) {
  const TeamBtMgr& teams = *TeamBtMgr::Instance();
  std::string_view suffix = SPECIAL_ICON_IDX_STR;
  if (type == BOSS_TYPE::SPECIAL) {
    suffix = NORMAL_ICON_IDX_STR;
  } else if (type == BOSS_TYPE::KEY || type == BOSS_TYPE::SCHEDULE) {
    // The key and schedule tabs lie outside the normal and special pair, so the tab before them
    // decides. If that was neither of the two, as when going from key to schedule,
    // mp_is_normal_pass decides: false gives "01", the way to the normal bosses.
    const BOSS_TYPE prev = teams.mp_prev_boss_type;
    const bool from_special =
        prev == BOSS_TYPE::SPECIAL ||
        (prev != BOSS_TYPE::NORMAL && prev != BOSS_TYPE::SPECIAL && !teams.mp_is_normal_pass);
    if (from_special) suffix = NORMAL_ICON_IDX_STR;
  }
  m_btn_sprite->set_spriteName(withSuffix(m_btn_sprite->spriteName(), suffix));
  if (m_btn_label) {
    const bool to_normal = suffix == NORMAL_ICON_IDX_STR;
    m_btn_label->set_text(StrTable::getString(StrTable::TEAM_BATTLE, 20, to_normal ? 41 : 42));
  }
  // Must follow the sprite change, since the guide is chosen from the new sprite name.
  UpdateGuide();
}

void TeamSlStSwitchBtn::UpdateGuide() {
  const bool to_special = m_btn_sprite->spriteName().ends_with(SPECIAL_ICON_IDX_STR);
  if (const Ref<QuestGuideMgr> guide = QuestGuideMgr::getInstance())
    guide->SetupGuide(to_special ? 0 : 1);
}

void TeamSlStSwitchBtn::OnClick() {
  if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) scene->ChangeType();
}

void TeamSlStBackBtn::onCreate() {
  UI_InOutObject::onCreate();
  relayClicks(*this, bind(this, &TeamSlStBackBtn::OnClick));
}

void TeamSlStBackBtn::SetBtnSprite(TYPE type) {
  // NONE is refused, so once a look is set m_type never returns to NONE and onFirstFrame leaves it
  // alone.
  if (type == TYPE::NONE || type == m_type) return;
  m_btn_sprite->set_spriteName(type == TYPE::BACK ? "SideBtn_Back_00" : "SideBtn_Home_00");
  if (m_btn_label) {
    m_btn_label->set_text(type == TYPE::BACK ? StrTable::getString(StrTable::COMMON, 0, 11)
                                             : StrTable::getString(StrTable::MENU, 0, 20));
  }
  m_type = type;
}

void TeamSlStBackBtn::OnClick() {
  if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) scene->notifyBack();
}

void TeamSLStEventChangeBtn::UpdateDisp() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (teams && teams->mp_boss_type == BOSS_TYPE::EVENT) {
    Close();
    m_event_btn->object()->setActive(false);
  } else {
    // Only the button object comes back here; the part that Close slid out is not opened again.
    m_event_btn->object()->setActive(true);
  }
  m_event_btn->set_spriteName(EVENT_ICON_NAME);
}

void TeamSlStKeyScheduleBtn::UpdateDisp() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  m_key_btn->setActive(!teams || teams->mp_boss_type != BOSS_TYPE::KEY);
  m_schedule_btn->setActive(true);
}

void TeamSlStAlchemistDeckEditBtn::onCreate() {
  UI_InOutObject::onCreate();
  relayClicks(*this, bind(this, &TeamSlStAlchemistDeckEditBtn::OnClick));
}

void TeamSlStAlchemistDeckEditBtn::OnClick() {
  // The stage select goes first; the partner select is asked only when there is no stage select.
  if (const Ref<TeamSlSt> scene = TeamSlSt::getInstance()) return scene->MoveAlchemistDeckEdit();
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->MoveAlchemistDeckEdit();
}
