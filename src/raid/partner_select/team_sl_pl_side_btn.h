#pragma once

#include "arena/pvp_rank_star.h"
#include "engine/widgets/label.h"
#include "raid/partner_select/team_sl_pl_schedule.h"
#include "ui/sliding/ui_in_out.h"

namespace teamslpl {
enum class SelectMode;
}

// The partner select's buttons at the side: the battle, the automatic fill and the view switch of a
// quest, or the ranked and free battles of the arena.
class TeamSlPlSideBtn : public UI_InOutObject {
 public:
  void setMode(teamslpl::SelectMode mode);
  void onClickBattle();
  void onClickPvPRank();
  void onClickPvPFree();
  void onClickMatching();
  void onClickOffline();
  void onClickRecommended();
  void onClickSwitch();
  void onClickReload() {}
  void setSchedule(int32_t online_id, int32_t start_time, int32_t end_time);
  // The schedule display's listener.
  void notifyUpdateSchedule(bool is_session, bool is_change);

 private:
  // False, with a message that leads home, while the arena is reset or its schedule is unknown.
  static bool isArenaOpen();

  Ref<SceneObject> m_next_battle_btn;
  Ref<SceneObject> m_next_pvp_rank_btn;
  Ref<SceneObject> m_next_pvp_free_btn;
  Ref<SceneObject> m_next_pvp_matching_btn;
  Ref<SceneObject> m_next_recommended_btn;
  Ref<SceneObject> m_next_offline_btn;
  Ref<SceneObject> m_next_switch_btn;
  Ref<Label> m_next_pvp_rank_label;
  Ref<TeamSlPlSchedule> m_schedule;
  COMPONENT(TeamSlPlSideBtn, UI_InOutObject,
            BIND(m_next_battle_btn, m_next_pvp_rank_btn, m_next_pvp_free_btn,
                 m_next_pvp_matching_btn, m_next_recommended_btn, m_next_offline_btn,
                 m_next_switch_btn, m_next_pvp_rank_label, m_schedule),
            HANDLERS(onClickBattle, onClickPvPRank, onClickPvPFree, onClickMatching, onClickOffline,
                     onClickRecommended, onClickSwitch, onClickReload));
};

// Leaves the partner select backwards.
class TeamSlPlBackBtn : public UI_InOutObject {
 public:
  void onClickBack();

  COMPONENT(TeamSlPlBackBtn, UI_InOutObject, HANDLERS(onClickBack));
};

// The player's arena rank, shown in the arena only.
class TeamSlPlRank : public UI_InOutObject {
 public:
  void setMode(teamslpl::SelectMode mode) { m_mode = mode; }
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  // The rank and stars of the points, without animation.
  void setRank(int32_t pvp_point);

 private:
  teamslpl::SelectMode m_mode{};
  Ref<PvP_RankStar> m_star;
  COMPONENT(TeamSlPlRank, UI_InOutObject, BIND(m_star));
};
