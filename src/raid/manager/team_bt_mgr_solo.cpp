// The solo battle's requests, the tower's floors and the hand-over to the battle scene.

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "net/proto_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/tables/enemy_tables.h"
#include "shared/global/const.h"
#include "shared/global/global.h"
#include "shared/masterdata/skill_table.h"

namespace {

using RENDITION = scene::SimpleSceneMgr::RENDITION;

// Empties the extra enemy, level-up and skill rows that a start reply may have loaded, so that the
// rows of one battle do not carry over into the next.
void clearExtensionRows() {
  EnemyDataContainer::Instance()->ClearExtentionEnemyCsvData();
  EnemyLevelupDataContainer::Instance()->ClearExtentionEnemyLevelupCsvData();
  SkillDataContainer::Instance()->ClearExtentionSkillCsvData();
}

// The first text of a list, when there is one.
template <class Set>
void applyFirst(const std::vector<std::string>& texts, Set set) {
  if (!texts.empty() && !texts.front().empty()) set(texts.front());
}

}  // namespace

// Each request's callback hears its own reply once: a later reply, of a request sent without one,
// must not reach a caller that has gone.
void TeamBtMgr::answer(const Envelope& cmndata) {
  // The slot is emptied before the callback runs. A callback that sends a new request stores its
  // own successor in m_recv_callback, and clearing the slot afterwards would wipe that one out.
  if (auto callback = std::exchange(m_recv_callback, {})) callback(cmndata);
}

void TeamBtMgr::TeamBattleSoloShowSend(RecvCallback callback) {
  DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  // Same replacement as in TeamBattleMultiShowSend. The overload below sends whatever type it is
  // given, so a caller that uses it directly skips this step.
  if (type == DRAVEL_TYPE::ALCHEMIST) type = DeckSl::requestSelectDravelType;
  TeamBattleSoloShowSend(std::move(callback), type);
}

void TeamBtMgr::TeamBattleSoloShowSend(RecvCallback callback, DRAVEL_TYPE active_dravel_type) {
  m_recv_callback = std::move(callback);
  m_deck_dravel_type = active_dravel_type;
  api().TeamBattleSoloShowSend({.active_dravel_type = active_dravel_type});
}

void TeamBtMgr::onTeamBattleSoloShow(const Ptr<proto::TeamBattleSoloShowReceiveData>& data,
                                     const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_solo_show_data = data;
    SetBossInfo(data->normal_groups, data->special_groups, data->key_groups, data->event_groups,
                data->alchemist_groups);
  }
  answer(cmndata);
}

void TeamBtMgr::TeamBattleSoloPartnerShowSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  api().TeamBattleSoloPartnerShowSend({.bossid = mp_select_boss_info.value().bossid});
}

void TeamBtMgr::onTeamBattleSoloPartnerShow(
    const Ptr<proto::TeamBattleSoloPartnerShowReceiveData>& data, const Envelope& cmndata) {
  // The old partners go before the reply is judged, so a failed request leaves no partners instead
  // of those fetched for another boss.
  forgetPartners();
  // The selection is checked again because it is read when the reply arrives, and the boss id
  // stored beside the partners comes from it.
  if (cmndata.ok() && mp_select_boss_info) {
    mp_solo_partner_show_data_boss_id = mp_select_boss_info->bossid;
    mp_solo_partner_show_data = data;
  }
  // Runs on failure too: the deck screen, if there is one, must not hold on to partner decks from
  // a list that has just been dropped.
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->clearPartnerDeckInfo();
  answer(cmndata);
}

// Starts a solo battle with chosen partners and remembers them for later. onTeamBattleSoloStart
// fills in user ids, and battleSetup turns the two stored lists into the battle's partner decks.
void TeamBtMgr::TeamBattleSoloStartSend(DRAVEL_TYPE deck_dravel_type, int8_t deck_dravel_type_idx,
                                        const std::vector<teamslpl::PartnerData>& partners,
                                        RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // The request has an entry for each possible partner, and those past the given partners stay
  // default-made. With room for 4 and 2 partners given, entries 0 and 1 are filled and 2 and 3 are
  // blank.
  std::vector<proto::PartnerDeckSelectInfo> selects(Const::TEAMBATTLE_OTHER_MEMBER_MAX);
  m_select_partner_list.clear();
  m_select_partner_selects.clear();
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Bounded on both sides: extra partners are ignored, and a short list ends the loop early.
  for (int32_t i = 0; i < Const::TEAMBATTLE_OTHER_MEMBER_MAX && i < std::ssize(partners); ++i) {
    const teamslpl::PartnerData& slot = partners[i];
    selects[i] = slot.select_info;
    // m_select_partner_selects and m_select_partner_list must grow together, one entry each per
    // slot, because battleSetup reads both with the same index.
    m_select_partner_selects.push_back(slot.select_info);
    if (slot.partner) {
      m_select_partner_list.push_back(*slot.partner);
      continue;
    }
    // A slot without partner data is one of the player's own decks. A partner record is built from
    // the slot and the user info, and its friend state MYSELF is what battleSetup later uses to
    // recognise it.
    m_select_partner_list.push_back(
        proto::PartnerInfo{.userid = user ? user->userid : 0,
                           .name = slot.name,
                           .lv = user ? user->lv : 0,
                           .dravel_type = slot.select_info.dravel_type,
                           .job_type = slot.job_type,
                           .hp = slot.hp,
                           .atkp = slot.atkp,
                           .intp = slot.intp,
                           .mndp = slot.mndp,
                           .deck_rank = slot.deck_rank,
                           .leader_card = {.cardid = slot.leader_card.cardid,
                                           .lv = slot.leader_card.lv,
                                           .skill_lv = slot.leader_card.skill_lv,
                                           .love = slot.leader_card.love},
                           .get_fp = 0,
                           .comment = user ? user->comment : "",
                           .friend_state = FRIEND_STATE::MYSELF,
                           .rental_idx = 0});
  }
  api().TeamBattleSoloStartSend({.bossid = mp_select_boss_info.value().bossid,
                                 .deck_dravel_type = deck_dravel_type,
                                 .deck_dravel_type_idx = deck_dravel_type_idx,
                                 .partner_deck_selects = std::move(selects)});
}

void TeamBtMgr::TeamBattleSoloStartSend(DRAVEL_TYPE deck_dravel_type, int8_t deck_dravel_type_idx,
                                        RecvCallback callback) {
  m_recv_callback = std::move(callback);
  // This overload starts without partners, so the lists of an earlier start are emptied;
  // battleSetup would otherwise add those partners to the new battle.
  m_select_partner_list.clear();
  m_select_partner_selects.clear();
  api().TeamBattleSoloStartSend({.bossid = mp_select_boss_info.value().bossid,
                                 .deck_dravel_type = deck_dravel_type,
                                 .deck_dravel_type_idx = deck_dravel_type_idx});
}

void TeamBtMgr::onTeamBattleSoloStart(const Ptr<proto::TeamBattleSoloStartReceiveData>& data,
                                      const Envelope& cmndata) {
  if (cmndata.ok()) {
    for (const proto::PartnerDeckInfo& deck : data->partner_deck) {
      // Gives the remembered partner the user id of the deck that the server sent. The match is by
      // dravel type alone and takes the first hit, and a deck with no match changes nothing.
      const auto found = std::ranges::find(m_select_partner_list, deck.dravel_type,
                                           &proto::PartnerInfo::dravel_type);
      if (found != m_select_partner_list.end()) found->userid = deck.userid;
    }
    mp_solo_start_data = data;
    mp_is_unlimited_free_continue = data->is_unlimited_free_continue != 0;
    mp_unlimited_free_continue_lv = data->unlimited_free_continue_lv;
    // Both counts start from the same number; onTeamBattleSoloContinue later changes only the
    // remaining one.
    mp_rookie_continue_remain = mp_rookie_continue_max = data->free_continue_remain;
    mp_game_start_time = data->start_time;
    // Has to come before the new rows are set and also runs when the reply has no container, since
    // that battle must use the plain tables.
    clearExtensionRows();
    if (!data->container.empty()) {
      // Only the first container is read, and applyFirst takes only the first text of each of its
      // lists. A list that is empty or starts with an empty text leaves its table as it was just
      // cleared.
      const proto::TeamBattleCsvContainerInfo& rows = data->container.front();
      applyFirst(rows.enemy, [](const std::string& text) {
        EnemyDataContainer::Instance()->SetExtensionEnemyCsvData(text);
      });
      applyFirst(rows.enemy_lvup, [](const std::string& text) {
        EnemyLevelupDataContainer::Instance()->SetExtensionEnemyLevelupCsvData(text);
      });
      applyFirst(rows.skill_enemy, [](const std::string& text) {
        SkillDataContainer::Instance()->SetExtensionSkillCsvData(text);
      });
      applyFirst(rows.skill_role_enemy, [](const std::string& text) {
        SkillDataContainer::Instance()->SetExtensionSkillCsvRollData(text);
      });
    }
  }
  answer(cmndata);
}

void TeamBtMgr::TeamBattleSoloContinueSend(RecvCallback callback) {
  m_recv_callback = std::move(callback);
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  // In FREE mode no request goes out: the callback is answered on the spot with a default
  // envelope, before this function returns, so the caller must be ready for that.
  if (battles && battles->_continue_mode() == battle::CONTINUE_MODE::FREE) {
    answer(Envelope{});
    return;
  }
  proto::TeamBattleSoloContinueSendData request{.pay_type = PAY_TYPE::COIN};
  if (battles) {
    // The battle index counts from 0 while the progress sent counts from 1: in the first battle
    // index 0 is sent as 1.
    request.progress = battles->_battle_idx() + 1;
    if (const auto flow = battles->function()) {
      // When the flow has no record of commands or dead enemies, empty lists are sent in their
      // place.
      request.input_cmd = flow->getInputCmds().value_or(std::vector<std::string>{});
      request.enemy_dead_bit = flow->getEnemyDeadBits().value_or(std::vector<int32_t>{});
    }
  }
  api().set_ignore_network_error(true);
  api().TeamBattleSoloContinueSend(request);
}

void TeamBtMgr::onTeamBattleSoloContinue(const Ptr<proto::TeamBattleSoloContinueReceiveData>& data,
                                         const Envelope& cmndata) {
  if (cmndata.ok()) {
    // The coin balance and the remaining count are stored before the battle flow updates its
    // continue mode, so that the update runs with the new values in place.
    gameMgr().setUserInfoCoin(data->coin, data->coin_free);
    mp_rookie_continue_remain = data->free_continue_remain;
    if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance()) {
      if (const auto flow = battles->function()) flow->updateContinueMode();
    }
  }
  answer(cmndata);
}

void TeamBtMgr::TowerQuestShowSend(int32_t towerid, RecvCallback callback) {
  m_recv_callback = std::move(callback);
  api().TowerQuestShowSend({.towerid = towerid});
}

void TeamBtMgr::onTowerQuestShowSend(const Ptr<proto::TowerQuestShowReceiveData>& data,
                                     const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_tower_show_data = data;
    SetBossInfoForTowerQuest(data->floors);
  }
  answer(cmndata);
}

// Turns the tower's floors into boss entries. With at least one floor, the lists of all boss types
// and the key bosses are emptied first, so tower bosses do not mix with those of another screen;
// with no floors everything is left as it was.
void TeamBtMgr::SetBossInfoForTowerQuest(const std::vector<proto::TowerQuestFloorInfo>& floors) {
  if (floors.empty()) return;
  for (BossList& list : m_boss_list) list.clear();
  m_key_boss_master_list.clear();
  BossList& tower = m_boss_list.at(toInt(BOSS_TYPE::TOWER));
  for (const proto::TowerQuestFloorInfo& floor : floors) {
    TeamBtBossData& entry = tower.emplace_back();
    entry.SetInfo(floor.boss);
  }
}

// Returns the boss of the floor that the tower reply names as current. The result is 0 when no
// reply is held, when the floor number is 0 or less, or when that floor is not in the list.
int32_t TeamBtMgr::GetChallengeTowerBossID() const {
  if (!mp_tower_show_data || mp_tower_show_data->floor <= 0) return 0;
  const auto& floors = mp_tower_show_data->floors;
  const auto found =
      std::ranges::find(floors, mp_tower_show_data->floor, &proto::TowerQuestFloorInfo::floor);
  return found == floors.end() ? 0 : found->boss.bossid;
}

std::optional<proto::TowerQuestFloorInfo> TeamBtMgr::GetTowerFloorInfoFromBossID(
    int32_t bossid) const {
  if (!mp_tower_show_data) return std::nullopt;
  for (const proto::TowerQuestFloorInfo& floor : mp_tower_show_data->floors) {
    if (floor.boss.bossid == bossid) return floor;
  }
  return std::nullopt;
}

// Goes from boss to floor and from the floor's rank number to the rank record. It is empty if
// either step finds nothing.
std::optional<proto::TowerQuestRankInfo> TeamBtMgr::GetTowerRankInfoFromBossID(
    int32_t bossid) const {
  const auto floor = GetTowerFloorInfoFromBossID(bossid);
  if (!floor) return std::nullopt;
  // mp_tower_show_data needs no check of its own here: a floor was found, and that happens only
  // when the data is present.
  const auto& ranks = mp_tower_show_data->ranks;
  const auto found = std::ranges::find(ranks, floor->rank, &proto::TowerQuestRankInfo::rank);
  if (found == ranks.end()) return std::nullopt;
  return *found;
}

// What the selected boss lets the player do after a defeat.
battle::CONTINUE_MODE TeamBtMgr::continueMode() const {
  const bool may_continue = mp_select_boss_info && mp_select_boss_info->is_continue != 0;
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // The level limit is inclusive. With a limit of 30, a player at level 30 continues for free and
  // one at level 31 pays coins. Without user info it is not free.
  const bool is_free =
      mp_is_unlimited_free_continue && user && user->lv <= mp_unlimited_free_continue_lv;
  // The boss's own rule comes first: if it allows no continue, the free offer makes no difference.
  return !may_continue ? battle::CONTINUE_MODE::NONE
         : is_free     ? battle::CONTINUE_MODE::FREE
                       : battle::CONTINUE_MODE::COIN;
}

// Gathers all that the battle scene needs from the last start reply, the selected boss and the
// remembered partners. It changes nothing in the manager, so the start reply must already have
// been handled.
battle::BattleSetup TeamBtMgr::battleSetup(bool is_2d) const {
  const bool is_alchemist = mp_play_mode == PLAY_MODE::ALCHEMIST;
  battle::BattleSetup setup{
      .mode = is_alchemist ? BATTLE5_MODE::ALCHEMIST : BATTLE5_MODE::EXPLORE,
      .is_2d = is_2d,
      .origin = is_alchemist ? SCENE_TEAM_START_ALCHEMIST : SCENE_TEAM_START_ONE};
  const Ptr<proto::TeamBattleSoloStartReceiveData>& start = mp_solo_start_data;
  // Without a start reply the setup has only its mode, view and origin scene, with no waves and no
  // decks.
  if (!start) return setup;
  setup.seed = start->seed;
  for (const proto::TeamBattleSoloBattleInfo& battle : start->battles) {
    setup.waves.push_back({.enemy_party_id = battle.enemy_partyid,
                           .enemy_type = static_cast<ENEMY_TYPE>(battle.enemy_type),
                           .drops = battle.drop,
                           .talks = battle.talk_infos,
                           .play_logs = battle.play_logs});
  }
  setup.burst_gauge_initial = start->burst_gauge_initial;
  setup.is_active_only_burst_gauge_initial = start->is_active_only_burst_gauge_initial != 0;
  setup.avatar = start->avatar;
  setup.cost_initial = start->cost_initial;
  setup.hold_max = start->hold_max;
  // An end turn of 0 or less leaves the setup's own default turn limit in place.
  if (start->end_turn > 0) setup.max_turn = start->end_turn;
  setup.continue_mode = continueMode();
  // The player's deck leads; a partner from the player's own decks fights with that deck.
  setup.decks.push_back(cardMgr().select_deck());
  // The player's seat gets an empty partner deck and an empty name, so that index 0 is the player
  // in decks, partner_decks and partner_names alike and partner i sits at i + 1 in all three.
  setup.partner_decks.push_back(nullptr);
  setup.partner_names.emplace_back();
  setup.is_only_my_deck = mp_is_only_my_deck();
  for (size_t i = 0; i < m_select_partner_list.size() && i < m_select_partner_selects.size(); ++i) {
    const bool is_own = m_select_partner_list[i].friend_state == FRIEND_STATE::MYSELF;
    const proto::PartnerDeckSelectInfo& select = m_select_partner_selects[i];
    // Exactly one source applies per partner: an own deck is looked up here and has no lent deck,
    // while another player's partner has a null entry here and gets its deck below.
    setup.decks.push_back(is_own ? cardMgr().GetDeckInfo(select.dravel_type, select.deck_idx)
                                 : nullptr);
    // Another player's partner fights with the deck that the start reply brought.
    Ptr<const proto::PartnerDeckInfo> lent;
    for (const proto::PartnerDeckInfo& deck : start->partner_deck) {
      // Type and user id must both match, since two players can lend decks of the same type. If
      // nothing matches, lent stays null and is still pushed, which keeps the lists aligned.
      if (!is_own && deck.dravel_type == select.dravel_type && deck.userid == select.userid) {
        lent = makePtr<proto::PartnerDeckInfo>(deck);
      }
    }
    setup.partner_decks.push_back(lent);
    setup.partner_names.push_back(m_select_partner_list[i].name);
  }
  return setup;
}

// Prepares the battle that fits the play mode and then switches scenes. A boss must be selected,
// as value() throws otherwise.
void TeamBtMgr::GoToBattleScene() {
  int32_t page = 0;
  // The play mode decides the page: ALCHEMIST opens page 6, creating or entering a room page 1,
  // and the rest page 0.
  if (mp_play_mode == PLAY_MODE::ALCHEMIST) page = 6;
  if (mp_play_mode == PLAY_MODE::ROOM_CREATE || mp_play_mode == PLAY_MODE::ROOM_ENTER) page = 1;
  // The 3D view needs a boss with a model and a device that is not low on memory. If either is
  // missing, the battle is set up as 2D and page_data becomes 1.
  const bool is_3d = mp_select_boss_info.value().is_model != 0 && !Global::isSystemMemoryLow();
  if (mp_play_mode == PLAY_MODE::SOLO || mp_play_mode == PLAY_MODE::ALCHEMIST) {
    // The setup has to be handed over before the scene change below is requested. Room battles
    // take theirs from roomBattleSetup instead.
    battle::prepareBattle(battleSetup(!is_3d));
  } else if (page == 1) {
    battle::prepareBattle(roomBattleSetup(!is_3d));
  }
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = page,
                                           .page_data = is_3d ? 0 : 1,
                                           .rendition = RENDITION::ONEWAY,
                                           .is_force_change = true,
                                           .is_clear_stack = true});
}

// Records where the current battle was started from, as a new record on the game manager that
// replaces the previous one.
void TeamBtMgr::SetNowTeamBattleSceneTransitionInfo() {
  auto info = makePtr<proto::TeamBattleSceneTransitionInfo>();
  add_quest_place(*info);
  if (mp_select_boss_info) info->bossid = mp_select_boss_info->bossid;
  // Only a player who entered someone else's room is not the owner; solo and alchemist battles
  // count as owned.
  info->is_owner = mp_play_mode == PLAY_MODE::ROOM_ENTER ? 0 : 1;
  info->is_solo = mp_play_mode == PLAY_MODE::SOLO || mp_play_mode == PLAY_MODE::ALCHEMIST;
  if (mp_play_mode == PLAY_MODE::ALCHEMIST) info->stage_type = STAGE_TYPE::ALCHEMIST;
  // Comes after the alchemist line on purpose: the selected group's stage type takes precedence,
  // and ALCHEMIST stays only when no group is selected.
  if (mp_select_boss_group) info->stage_type = mp_select_boss_group->stage_type;
  info->towerid = gameMgr().towerid;
  gameMgr()._team_battle_scean_transition_info = info;
}
