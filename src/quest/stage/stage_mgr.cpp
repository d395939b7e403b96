/*
 * Requests the stage map of one area, rebuilds the stage list from each accepted reply and keeps
 * the text of the time left until its reset. Replies come back through the api event that the
 * constructor subscribes to, and the waiting callback hears them last. The request reads the area
 * and return scene that SetReturnParam stores, so these are set first. SelectBoss picks from the
 * selected stage's copy, so SelectStage comes before it.
 */
#include "quest/stage/stage_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/scene_id.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

constexpr int32_t kTimeTexts = 50;
constexpr int32_t kTimeLeftText = 0;

void goHome(Ref<SceneObject> window) {
  DialogMgr::onErrorDialogClose(window);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

}  // namespace

void StageMgr::Stage::SetData(int32_t stage_idx,
                              const proto::StageQuestShowReceiveData& show_data) {
  _stage_info = show_data.stage_quest.stage_object.at(stage_idx);
  // Cleared first so that nothing of an earlier stage stays in it. When the reply gives no boss,
  // SetInfo gets the group of the blank record.
  _boss_data = {};
  _boss_data.SetInfo(_raid_boss().boss_group);
  _is_require = _stage_info.is_release_now != 0;
}

StageMgr::StageMgr() { api().onStageQuestShow += bind(this, &StageMgr::onStageQuestShow); }

void StageMgr::StageQuestShowSend(bool is_err_chack, Callback<void(const Envelope&)> callback) {
  // Both are stored before sending because onStageQuestShow reads them. One callback is held at a
  // time, so a new request replaces one still waiting.
  m_callback = std::move(callback);
  m_is_err_chack = is_err_chack;
  api().StageQuestShowSend({.areaid = _stage_quest_areaid, .is_solo = IsSoloBattle() ? 1 : 0});
}

void StageMgr::onStageQuestShow(const Ptr<proto::StageQuestShowReceiveData>& data,
                                const Envelope& cmndata) {
  // A refusal's record is blank: the map that is shown stays, and the next entry asks again.
  if (cmndata.ok()) {
    _show_data = data;
    // References taken from _stage_list() end here, while _select_stage is a copy and keeps the
    // stage as it was chosen.
    m_stage_list.clear();
    const auto count = std::ssize(data->stage_quest.stage_object);
    for (int32_t index = 0; index < count; ++index)
      m_stage_list.emplace_back().SetData(index, *data);
    SetTimer();
  } else if (m_is_err_chack) {
    openError(cmndata);
  }
  // The member is emptied before the call, so a callback that sends a new request keeps the one it
  // has just stored.
  if (auto callback = std::exchange(m_callback, {})) callback(cmndata);
}

void StageMgr::openError(const Envelope& cmndata) {
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  switch (cmndata.res_code) {
    case -6100:
    case -3203:
    case -3201:
    case -101: return dialogs->openErrorDialog(cmndata, goHome);
    case -2902: return dialogs->openSphrLimitErrorDialog();
    case -2900: return dialogs->openCardLimitErrorDialog();
    default: return dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
}

void StageMgr::SetTimer() {
  if (!_show_data) return;
  std::string left;
  _is_timeout = SVTime::Instance()->GetTimeLeft(int64_t{_show_data->stage_quest.reset_time},
                                                _next_update_dtime, left);
  _time_left_string =
      _is_timeout ? left : StrTable::format(StrTable::STAGE, kTimeTexts, kTimeLeftText, left);
  _notify_update_time();
}

void StageMgr::onFrame() {
  // The text is rebuilt only when its next update time is reached, and after a timeout not until
  // SetTimer is called afresh, as an accepted reply does.
  if (_show_data && !_is_timeout && _next_update_dtime <= SVTime::Instance()->GetNow()) SetTimer();
}

void StageMgr::SetReturnParam(const proto::TeamBattleBossGroupInfo& boss_group) {
  _return_scene = toInt(sceneMgr().now_scene_id());
  _return_boss_groupid = boss_group.boss_groupid;
  _stage_quest_areaid = boss_group.stage_quest_areaid;
}

void StageMgr::SetReturnParam(const proto::TeamBattleSceneTransitionInfo& info) {
  // Zero stands when there is no team manager or neither search finds the id.
  _return_boss_groupid = 0;
  // A story read from a stage comes back under its own id in place of a boss's.
  if (const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
      team && (team->SearchBossID(info.bossid) || team->SearchStoryID(info.bossid))) {
    _return_boss_groupid = team->mp_select_boss_group->boss_groupid;
  }
  _return_scene = toInt(info.is_solo == 1 ? SCENE_TEAM_START_ONE : SCENE_TEAM_START_MAKE);
  _stage_quest_areaid = info.stage_areaid;
}

void StageMgr::SetReturnParam(int32_t stage_areaid) {
  // IsSoloBattle is judged from this scene, so a request that follows asks for solo play.
  _return_scene = toInt(SCENE_TEAM_START_ONE);
  _return_boss_groupid = 0;
  _stage_quest_areaid = stage_areaid;
}

void StageMgr::SelectStage(int32_t idx) {
  _select_stage_idx = idx;
  _select_stage = m_stage_list.at(idx);
}

void StageMgr::SelectBoss(int32_t idx) {
  _select_boss_idx = idx;
  _select_boss = _select_stage._raid_boss().boss_group.bosses.at(idx);
  TeamBtMgr::Instance()->SetStageBossInfo(_select_boss);
}

void StageMgr::SelectBossFromID(int32_t id) {
  if (_select_stage._stage_info.raid_boss.empty()) return;
  const auto& bosses = _select_stage._raid_boss().boss_group.bosses;
  const auto found = std::ranges::find(bosses, id, &proto::TeamBattleBossInfo::bossid);
  // With boss ids 11, 12 and 13, id 12 gives index 1. An id that is not found leaves the selection
  // as it was.
  if (found != bosses.end()) SelectBoss(static_cast<int32_t>(found - bosses.begin()));
}

bool StageMgr::IsSoloBattle() const { return _return_scene == toInt(SCENE_TEAM_START_ONE); }

bool StageMgr::IsOnlyMyDeck() const {
  return _select_boss.bossid != 0 && _select_boss.is_only_my_deck != 0;
}
