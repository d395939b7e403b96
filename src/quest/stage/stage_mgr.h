#pragma once

#include "net/api/quest/stage_quest.h"
#include "net/api/records/battle.h"
#include "net/api/records/envelope.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/global/date_time.h"
#include "shared/singleton/singleton.h"

// The stage quest of one area: its last map reply and stages, where the player came from and goes
// back to, and the stage and boss chosen. It outlives its scene only towards a battle or a room.
class StageMgr : public TSingleton<StageMgr> {
 public:
  using Envelope = proto::CommonReceiveData;

  struct Stage {
    void SetData(int32_t stage_idx, const proto::StageQuestShowReceiveData& show_data);
    // Its bosses are the stage's difficulties. A stage that the reply gives no boss reads as one
    // without difficulties, rewards or points.
    const proto::StageQuestRaidBoss& _raid_boss() const {
      static const proto::StageQuestRaidBoss kNone;
      return _stage_info.raid_boss.empty() ? kNone : _stage_info.raid_boss.front();
    }

    proto::StageQuestObject _stage_info;
    TeamBtBossData _boss_data;
    // Only an open stage can be chosen.
    bool _is_require = false;
  };

  Event<> _notify_update_time;

  StageMgr();

  const std::vector<Stage>& _stage_list() const { return m_stage_list; }

  // The callback hears the reply whatever its result. With the check, a refusal opens its window.
  void StageQuestShowSend(bool is_err_chack, Callback<void(const Envelope&)> callback);
  void SetTimer();
  void onFrame();

  // From the team battles' stage select, after a team battle, and from a card's where-to-get list.
  void SetReturnParam(const proto::TeamBattleBossGroupInfo& boss_group);
  void SetReturnParam(const proto::TeamBattleSceneTransitionInfo& info);
  void SetReturnParam(int32_t stage_areaid);

  void SelectStage(int32_t idx);
  void SelectBoss(int32_t idx);
  // The id is one of the selected stage's boss ids.
  void SelectBossFromID(int32_t id);

  bool IsSoloBattle() const;
  bool IsOnlyMyDeck() const;

  int32_t _return_scene = 0;
  int32_t _return_boss_groupid = 0;
  int32_t _stage_quest_areaid = 0;
  // Absent until a reply that the server accepted; a refusal keeps the one before.
  Ptr<proto::StageQuestShowReceiveData> _show_data;
  int32_t _mini_story_id = 0;
  std::string _mini_story_scrname;
  int32_t _select_stage_idx = 0;
  Stage _select_stage;
  int32_t _select_boss_idx = 0;
  proto::TeamBattleBossInfo _select_boss;
  DateTime _next_update_dtime;
  std::string _time_left_string;
  bool _is_timeout = false;

 private:
  void onStageQuestShow(const Ptr<proto::StageQuestShowReceiveData>& data, const Envelope& cmndata);
  void openError(const Envelope& cmndata);

  std::vector<Stage> m_stage_list;
  Callback<void(const Envelope&)> m_callback;
  bool m_is_err_chack = false;
};
