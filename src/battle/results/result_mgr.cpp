#include "battle/results/result_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;

namespace {

void changeScene(SCENE_ID scene) { sceneMgr().setNextSceneID(scene); }

constexpr int32_t kNotClearedText = 20;
constexpr int32_t kCautionTitle = 30;
constexpr int32_t kOkText = 0;

}  // namespace

ResultMgr::ResultMgr() {
  api().onTeamBattleSoloEnd += bind(this, &ResultMgr::onTeamBattleSoloEnd);
  api().onTeamBattleResult += bind(this, &ResultMgr::onTeamBattleResult);
  api().onPvpEnd += bind(this, &ResultMgr::onPvpEnd);
  api().onPvpOnlineResult += bind(this, &ResultMgr::onPvPOnlineResult);
  api().onTeamRaceResult += bind(this, &ResultMgr::onTeamRaceResult);
}

bool ResultMgr::initialize() {
  m_res_data = nullptr;
  m_temp_info = makePtr<TempInfo>();
  return true;
}

void ResultMgr::release() {
  clear();
  delete_();
}

void ResultMgr::clear() {
  m_res_data = nullptr;
  m_temp_info = nullptr;
}

void ResultMgr::setTempInfoBattle(bool is_win) {
  const Ref<battle::BattleMgr> battle = battle::BattleMgr::getInstance();
  if (!battle) return;
  m_temp_info = makePtr<TempInfo>();
  const BATTLE5_MODE mode = battle->_battle_mode();
  switch (mode) {
    case BATTLE5_MODE::PVP: break;
    case BATTLE5_MODE::PVP_ONLINE:
      add_pvp_online_facts(*m_temp_info);
      m_temp_info->is_win = is_win;
      if (battle->function())
        m_temp_info->input_cmds =
            battle->function()->getInputCmds().value_or(std::vector<std::string>{});
      break;
    case BATTLE5_MODE::TEAMRACE: {
      if (!add_team_race_facts(*m_temp_info)) return;
      m_temp_info->is_win = is_win;
      break;
    }
    case BATTLE5_MODE::TEAMBATTLE: {
      const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
      if (!teams) return;
      m_temp_info->room_id = teams->mp_room_id;
      m_temp_info->tower_id = gameMgr().towerid;
      if (teams->mp_select_boss_group) m_temp_info->boss_name = teams->mp_select_boss_group->name;
      break;
    }
    case BATTLE5_MODE::EXPLORE:
    case BATTLE5_MODE::STORY:
    case BATTLE5_MODE::ALCHEMIST:
    case BATTLE5_MODE::STORY_ALCHEMIST: {
      // The end request is built from this alone: a loss must not be sent as a clear, even when
      // the boss that was fought is not known.
      m_temp_info->is_win = is_win;
      const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
      if (!teams || !teams->mp_select_boss_group || !teams->mp_select_boss_info) return;
      const bool is_tower = teams->mp_boss_type == TeamBtMgr::BOSS_TYPE::TOWER;
      m_temp_info->boss_name =
          is_tower ? teams->mp_select_boss_info->difficulty : teams->mp_select_boss_group->name;
      m_temp_info->boss_id = teams->mp_select_boss_info->bossid;
      m_temp_info->progress = battle->_battle_idx();
      if (const auto flow = battle->function()) {
        m_temp_info->input_cmds = flow->getInputCmds().value_or(std::vector<std::string>{});
        m_temp_info->enemy_dead_bits = flow->getEnemyDeadBits().value_or(std::vector<int32_t>{});
      }
      m_temp_info->is_tower = is_tower;
      m_temp_info->tower_id = gameMgr().towerid;
      m_temp_info->battle_mode = mode;
      m_temp_info->is_2d = battle->_is_2d();
      break;
    }
    default: break;
  }
  const Ref<CardMgr> cards = CardMgr::getInstance();
  if (!cards || battle::BattleDefs::isAlchemistBattleMode()) return;
  const auto& avatars = cards->cardshow_data().avatars;
  const int32_t index = toInt(cards->select_deck_dravel_type()) - 1;
  if (index >= 0 && index < std::ssize(avatars))
    m_temp_info->costume_id = avatars.at(index).costumeid;
}

void ResultMgr::setTempInfoExplore(const Ptr<ExploreStartReceiveData>& start_data) {
  if (!start_data) return;
  const bool is_retry = m_temp_info && m_temp_info->is_retry;
  m_temp_info = makePtr<TempInfo>();
  m_temp_info->costume_id = start_data->avatar.costumeid;
  m_temp_info->is_retry = is_retry;
}

// The requests, built from the recorded facts alone.

void ResultMgr::TeamBattleSoloEndSend(bool clearFlg) {
  // The recorded flag decides, so that a battle that a restart interrupted is sent as it ended;
  // but a loss or a retire is never sent as a clear, recorded or not.
  // Without a record the request is sent blank: nothing recorded, nothing cleared.
  const TempInfo& info = has_temp_info() ? temp_info() : nothingRecorded();
  const bool is_clear = info.is_win && clearFlg;
  // So that the reply can tell an alchemist battle.
  if (!battle::BattleMgr::getInstance()) {
    battle::BattleMgr::Instance()->initialize(info.battle_mode, info.is_2d);
  }
  if (info.tower_id != 0) gameMgr().towerid = info.tower_id;
  m_is_clear_sent = is_clear;
  api().TeamBattleSoloEndSend({.progress = info.progress,
                               .is_clear = static_cast<int8_t>(is_clear ? 1 : 0),
                               .input_cmd = info.input_cmds,
                               .enemy_dead_bit = info.enemy_dead_bits,
                               .bossid = info.boss_id});
}

void ResultMgr::TeamBattleResultSend(bool is_given_up) {
  m_is_given_up = is_given_up;
  if (temp_info().tower_id != 0) gameMgr().towerid = temp_info().tower_id;
  api().TeamBattleResultSend({.roomid = temp_info().room_id});
}

void ResultMgr::PvPEndSend() {
  const TempInfo& info = temp_info();
  api().PvpEndSend({.btluid = info.battle_id,
                    .is_win = static_cast<int8_t>(info.is_win && !info.is_pvp_retire),
                    .is_retire = static_cast<int8_t>(info.is_pvp_retire),
                    .input_cmd = info.input_cmds});
}

void ResultMgr::PvPOnlineResultSend() {
  api().PvpOnlineResultSend({.roomid = temp_info().room_id});
}

void ResultMgr::TeamRaceResultSend() {
  api().TeamRaceResultSend({.floorid = temp_info().floor_id});
}

// The replies.

void ResultMgr::clearExtensionTables() {
  // The solo start added the run's own enemies, their level-ups and skills to the tables.
  if (const Ref<EnemyDataContainer> enemies = EnemyDataContainer::getInstance()) {
    enemies->ClearExtentionEnemyCsvData();
  }
  if (const Ref<EnemyLevelupDataContainer> levelups = EnemyLevelupDataContainer::getInstance()) {
    levelups->ClearExtentionEnemyLevelupCsvData();
  }
  if (const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance()) {
    skills->ClearExtentionSkillCsvData();
  }
}

const ResultMgr::TempInfo& ResultMgr::nothingRecorded() {
  static const TempInfo blank{.is_win = false};
  return blank;
}

bool ResultMgr::acceptEnd(const Envelope& cmndata) {
  // The answer is in, good or not: the save that would send the request again goes first. A
  // request that got no answer at all keeps it, so that the next start sends it again.
  if (cmndata.res_code != proto::kNetworkFailure && ResumeSave::delete_all) {
    ResumeSave::delete_all();
  }
  // A refusal brings a blank record. Unless the request layer's dialog already leads away, this
  // one does: without it the player would be left where the battle ended.
  if (!cmndata.ok() && !isErrorShown(cmndata)) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  return cmndata.ok();
}

void ResultMgr::onTeamBattleSoloEnd(const Ptr<TeamBattleSoloEndReceiveData>& data,
                                    const Envelope& cmndata) {
  clearExtensionTables();
  if (!acceptEnd(cmndata)) return;
  // An end that nothing recorded is answered as the lost battle that it was sent as.
  if (!has_temp_info()) m_temp_info = makePtr<TempInfo>(nothingRecorded());
  if (!data->score.empty() || (temp_info().is_win && data->is_clear == 1)) {
    setTeamBattleResultData(data);
    return changeScene(SCENE_RESULT);
  }
  // A won battle that the server did not count as cleared has no result: the player is told why,
  // and then goes home. A retire has gone home already, and its answer changes nothing.
  if (temp_info().is_win && std::exchange(m_is_clear_sent, false)) {
    const std::string text = data->message.empty()
                                 ? StrTable::getString(StrTable::TEAM_BATTLE, 40, kNotClearedText)
                                 : data->message;
    DialogMgr::Instance()->openOneBtnDialog(StrTable::getString(StrTable::COMMON, 0, kCautionTitle),
                                            text, StrTable::getString(StrTable::COMMON, 0, kOkText),
                                            [] { changeScene(SCENE_HOME); });
    return;
  }
  if (temp_info().is_win) return;
  changeScene(temp_info().is_tower ? SCENE_TOWER_QUEST_ENTRY : SCENE_HOME);
}

void ResultMgr::onTeamBattleResult(const Ptr<TeamBattleResultReceiveData>& data,
                                   const Envelope& cmndata) {
  // The refusal that ended the battle was the player's last word of it.
  if (std::exchange(m_is_given_up, false) && cmndata.is(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND)) {
    if (ResumeSave::delete_all) ResumeSave::delete_all();
    sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
    return;
  }
  if (!acceptEnd(cmndata)) return;
  setTeamBattleResultData(data);
  changeScene(SCENE_RESULT);
}

void ResultMgr::onPvpEnd(const Ptr<PvpEndReceiveData>& data, const Envelope& cmndata) {
  if (!acceptEnd(cmndata)) return;
  onPvPEnd(static_cast<PVP_BATTLE_TYPE>(temp_info().pvp_battle_mode), data->af_pvp_point,
           data->bf_pvp_point, temp_info().costume_id, data->result > 0);
}

void ResultMgr::onPvPEnd(PVP_BATTLE_TYPE battle_mode, int32_t af_pvp_point, int32_t bf_pvp_point,
                         int32_t costume_id, bool is_win) {
  const auto result = makePtr<PvPResultData>();
  result->initialize(toInt(battle_mode), af_pvp_point, bf_pvp_point, costume_id, is_win);
  m_res_data = result;
  if (battle_mode == PVP_BATTLE_TYPE::FREE || battle_mode == PVP_BATTLE_TYPE::RANK) {
    changeScene(SCENE_RESULT);
  }
}

void ResultMgr::onPvPOnlineResult(const Ptr<PvpOnlineResultReceiveData>& data,
                                  const Envelope& cmndata) {
  if (!acceptEnd(cmndata)) return;
  setPvPData(data);
  const auto mode = static_cast<PVP_BATTLE_TYPE>(temp_info().pvp_battle_mode);
  if (mode == PVP_BATTLE_TYPE::FREE) changeScene(SCENE_HOME);
  if (mode == PVP_BATTLE_TYPE::RANK) changeScene(SCENE_RESULT);
}

void ResultMgr::onTeamRaceResult(const Ptr<TeamRaceResultReceiveData>& data,
                                 const Envelope& cmndata) {
  if (!acceptEnd(cmndata)) return;
  setTeamRaceData(data);
  changeScene(SCENE_RESULT);
}

// The builders: each makes the result data of its kind and applies the reply to the caches.

template <class Data, class Reply>
void ResultMgr::applyBattleEnd(const Ptr<Reply>& data) {
  const auto result = makePtr<Data>();
  const UserInfo old_user = *gameMgr().user_info();
  // Before the drops are merged, so that a stacked card obtained for the first time counts.
  cardMgr().addCardStackInfo(data->new_stack_cards);
  if constexpr (std::is_same_v<Data, ExploreResultData>) {
    result->initialize(*data, old_user, temp_info().costume_id);
  } else {
    result->initialize(*data, old_user, temp_info().boss_name, temp_info().costume_id,
                       data->is_rookie_bonus != 0);
  }
  m_res_data = result;
  gameMgr().setUserInfo(data->user);
  for (const Ptr<CardInfo>& card : data->deck_cards) cardMgr().updateCardInfo(card);
  cardMgr().addCardInfo(data->new_cards);
}

template <class Reply, class... Args>
void ResultMgr::applyStoryEnd(const Ptr<Reply>& data, Args... args) {
  const auto result = makePtr<StoryResultData>();
  const UserInfo old_user = *gameMgr().user_info();
  cardMgr().addCardStackInfo(data->new_stack_cards);
  result->initialize(*data, old_user, temp_info().costume_id, args...);
  m_res_data = result;
  gameMgr().setUserInfo(data->user);
  cardMgr().addCardInfo(data->new_cards);
}

void ResultMgr::setExploreEndData(const Ptr<ExploreEndReceiveData>& data) {
  applyBattleEnd<ExploreResultData>(data);
}

void ResultMgr::setStoryEndData(const Ptr<StoryMainEndReceiveData>& data) { applyStoryEnd(data); }

void ResultMgr::setStoryEndData(const Ptr<StorySubEndReceiveData>& data) { applyStoryEnd(data); }

void ResultMgr::setStoryEndData(const Ptr<StoryTeamBattleEndReceiveData>& data, bool is_solo) {
  applyStoryEnd(data, is_solo, data->burst_unlock);
}

void ResultMgr::setTeamBattleResultData(const Ptr<TeamBattleSoloEndReceiveData>& data) {
  applyBattleEnd<TeamBattleResultData>(data);
}

void ResultMgr::setTeamBattleResultData(const Ptr<TeamBattleResultReceiveData>& data) {
  applyBattleEnd<TeamBattleResultData>(data);
}

void ResultMgr::setPvPData(const Ptr<PvpOnlineResultReceiveData>& data) {
  const auto result = makePtr<PvPResultData>();
  result->initialize(*data, temp_info().costume_id, temp_info().pvp_battle_mode);
  m_res_data = result;
}

void ResultMgr::setTeamRaceData(const Ptr<TeamRaceResultReceiveData>& data) {
  const auto result = makePtr<TeamRaceResultData>();
  result->initialize(*data, *gameMgr().user_info(), temp_info().costume_id, temp_info().is_win);
  m_res_data = result;
  // The rewards are the player's now: the money shows them at once.
  if (data->user) gameMgr().setUserInfo(data->user);
}
