/*
 * Puts the team race's first page on screen from the race that TeamRaceMgr holds, and passes its
 * two ways off the page on to the callbacks hooked to it. Opening picks the race or the closed
 * notice by the manager's session flag and remembers the pick, so that closing takes down what is
 * really up. The schedule reports back through notifyUpdateSchedule, which writes that flag and
 * either starts the entry scene's polling or resets its count of tries.
 */
#include "raid/race/race_sl.h"

#include "engine/widgets/controls/button.h"
#include "platform/web/web_mgr.h"
#include "raid/race/team_race_entry.h"
#include "raid/race/team_race_mgr.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"

REGISTER_COMPONENT(ui::pvp::RaceInfo);
REGISTER_COMPONENT(ui::pvp::RaceSlRewardListItem);
REGISTER_COMPONENT(RaceSl);

namespace {

constexpr int32_t kRewardHeadings = 100;
constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};

// Refers into the manager's own data, so callers read it afresh each time and don't keep it.
// Without a manager it is an empty race with no rewards.
const proto::TeamRaceInfo& currentRace() {
  static const proto::TeamRaceInfo kNone;
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return race ? race->mp_race_show_data.race : kNone;
}

}  // namespace

namespace ui::pvp {

// The rows get only their number here. Each fetches its own reward by index through
// RaceSl::getRaceReward, which reads the manager's race, so race_info has to be that same race.
void RaceInfo::setInfo(const proto::TeamRaceInfo& race_info) {
  m_race_title->set_text(race_info.name);
  m_rating_label->set_text(race_info.rating_name);
  m_reward_list->setItemCount(static_cast<int32_t>(race_info.rewards.size()));
  m_reward_list->updateItems();
}

bool RaceSlRewardListItem::updateItem() {
  const Ref<RaceSl> screen = RaceSl::getInstance();
  if (!screen) return false;
  const auto reward = screen->getRaceReward(m_index);
  if (!reward) return false;
  m_reward_info = *reward;
  m_reward_title->set_text(
      StrTable::format(StrTable::TEAM_RACE, kRewardHeadings, m_reward_info.type));
  m_reward_icon->setReward(m_reward_info.reward, true, false);
  return true;
}

}  // namespace ui::pvp

void RaceSl::onCreate() {
  TSceneBaseBehaviourSingleton<RaceSl>::onCreate();
  m_decision_btn->click_callback += bind(this, &RaceSl::onDecisionBtn);
  m_rule_btn->click_callback += bind(this, &RaceSl::onRuleBtn);
  m_back_btn->click_callback += bind(this, &RaceSl::onBackBtn);
  m_schedule->initialize(0, 0, 0);
  m_schedule->setUpdateCB(bind(this, &RaceSl::notifyUpdateSchedule));
}

void RaceSl::open() {
  m_back_btn->Open();
  m_decision_btn->Open();
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  // After a race was shown and the session has ended, m_shown is true and is_session false: the
  // race's parts close before the notice opens.
  const bool is_session = race && race->mp_is_race_session;
  // Opened again for a new show reply, the screen swaps what it showed for what it now shows.
  if (m_shown && *m_shown != is_session) closeShown();
  m_shown = is_session;
  if (is_session) {
    m_race_info_obj->Open();
    m_race_image->Open();
    m_rule_btn->Open();
    m_race_info->setInfo(currentRace());
    m_race_image->SetImage(currentRace().pictid);
    return;
  }
  m_close_info_obj->Open();
}

void RaceSl::close() {
  m_back_btn->Close();
  m_decision_btn->Close();
  closeShown();
  m_shown.reset();
}

// What the last open showed, whatever the race has become since.
void RaceSl::closeShown() {
  if (!m_shown) return;
  if (!*m_shown) return m_close_info_obj->Close();
  m_race_info_obj->Close();
  m_race_image->Close();
  m_rule_btn->Close();
}

void RaceSl::setTeamRaceSchedule(const proto::TeamRaceInfo& info) {
  m_schedule->setDateTime(info.race_groupid, info.start_time, info.end_time, true);
}

std::optional<proto::TeamRaceRewardInfo> RaceSl::getRaceReward(int32_t reward_index) const {
  const auto& rewards = currentRace().rewards;
  // Checked while still signed: with three rewards 0 to 2 pass, while -1 and 3 give none.
  if (reward_index < 0 || reward_index >= std::ssize(rewards)) return std::nullopt;
  return rewards[static_cast<size_t>(reward_index)];
}

void RaceSl::onDecisionBtn() { on_decision_btn_callback(); }

void RaceSl::onBackBtn() { on_back_btn_callback(); }

void RaceSl::onRuleBtn() { webMgr().openWeb(currentRace().open_url, true); }

void RaceSl::notifyUpdateSchedule(bool is_session, bool is_change) {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  const Ref<TeamRaceEntry> entry = TeamRaceEntry::getInstance();
  if (!race || !entry) return;
  // Both flags are stored before the routine starts, and a settled schedule sets the tries back to
  // 0, so the next change begins with the full number.
  race->mp_is_race_session = is_session;
  race->mp_is_change_schedule = is_change;
  if (is_change) {
    entry->startScheduleUpdateRoutine();
  } else {
    race->mp_show_cnt = 0;
  }
  const Ref<Button> button =
      m_decide_btn ? m_decide_btn->getComponentInChildren<Button>() : nullptr;
  // Without a button to switch, the dimming is left out too.
  if (!button) return;
  button->set_isEnabled(is_session);
  if (const auto dimmer =
          m_decision_btn->object()->getComponentInChildren<WidgetChildColorChange>()) {
    dimmer->color = is_session ? kWhite : kDimmed;
  }
}
