/*
 * Drives the rules plugin for a battle: it hands over commanders, enemies, gauges and skills, then
 * forwards each play and phase step, and at the end reports the input commands with the enemies'
 * dead bits. Member data comes from BattleParamMgr, whose slots must be filled before UserSet and
 * EnemySet run. The battle mode picks the plugin call, with one family for the local modes and
 * another for PVP. Plays meet in UserCardPlay and CPUCardPlay, which mark the commander's panel so
 * that it is not played twice. Recoverable errors and comebacks return through callbacks and go on
 * to the result and direction managers.
 */
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/story_battle.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/help_card_battle_data.h"
#include "rules/rules_defs.h"
#include "rules/tables/support_tables.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

// The rules manager during a battle: the set-up of its members, and then every play and step.
// These members read the battle's own state, so they are defined here, with the battle.

namespace battle {

namespace {

using Mode = BATTLE5_MODE;
using Member = BATTLE5_MEMBER_TYPE;
using Mgr = BattlePluginMgr;

// The order counts: set-up walks it forwards and stops after USER1 in the alchemist flow, while
// the automatic plays walk it backwards.
constexpr std::array kUsers{Member::USER1, Member::USER2, Member::USER3, Member::USER4};

// Folds two cases into one null: no parameter manager at all, and no data for this member. Callers
// need a single test.
Ptr<MemberData> memberOf(Member member_type) {
  const auto params = BattleParamMgr::getInstance();
  return params ? params->getMemberData(member_type) : nullptr;
}

// A member can exist without a commander, so this test has to pass before anything reads
// member->dravel.
bool hasCommander(const Ptr<MemberData>& member) { return member && member->dravel; }

// running_flow is a callable that may be unset, hence the test before the call. With no flow
// running the answer is false. This looks at the running flow and not at m_battle_mode.
bool isAlchemistFlow() {
  const auto flow = BattleHost::running_flow ? BattleHost::running_flow() : std::nullopt;
  return flow && (flow->mode == Mode::ALCHEMIST || flow->mode == Mode::STORY_ALCHEMIST);
}

// Without a battle manager this falls back to ALL_MANUAL, the mode in which CPUCardPlay holds back
// the most, so a missing manager does not set off automatic plays.
DRAVEL_OPERATE_MODE operateMode() {
  const auto battles = BattleMgr::getInstance();
  return battles ? battles->_dravel_operate_mode() : DRAVEL_OPERATE_MODE::ALL_MANUAL;
}

void warn(std::string_view text) { Dbg::LogWarning(text); }

}  // namespace

// Picks the plain step calls of the plugin over the PVP ones. TEAMBATTLE belongs here but not in
// isEnemyTableMode, so its steps run locally while EnemySet refuses it.
bool Mgr::isLocalStepMode() const {
  return m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::TEAMBATTLE ||
         m_battle_mode == Mode::STORY || m_battle_mode == Mode::ALCHEMIST ||
         m_battle_mode == Mode::STORY_ALCHEMIST;
}

// The modes whose enemies come from the tables: a room's battles bring theirs from the room.
bool Mgr::isEnemyTableMode() const {
  return m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::STORY ||
         m_battle_mode == Mode::ALCHEMIST || m_battle_mode == Mode::STORY_ALCHEMIST;
}

// Stops at the first commander that fails and leaves the earlier ones set. The alchemist test
// stands after the call, so USER1 is still required there, but USER2 to USER4 may be without a
// commander.
bool Mgr::UserSet() {
  if (!m_plugin) {
    warn("■BattlePluginMgr.UserSet isValid errer!!");
    return false;
  }
  for (const Member member : kUsers) {
    if (!UserSet(member)) {
      warn(fmt::format("BattlePluginMgr UserSet failed for {}", enumName(member)));
      return false;
    }
    if (isAlchemistFlow()) break;
  }
  return true;
}

// Hands over one commander in a fixed order: user data, cards with their extra skills, spheres,
// buddies. A false return can come halfway, with the first parts already in the plugin. In PVP,
// EnemySet sends the enemy slots through here too, so member_type is not always a user.
bool Mgr::UserSet(Member member_type) {
  if (!m_plugin) return false;
  const Ptr<MemberData> member = memberOf(member_type);
  const auto params = BattleParamMgr::getInstance();
  if (!hasCommander(member) || !params) {
    warn(fmt::format("BattlePluginMgr UserSet: {} has no commander", enumName(member_type)));
    return false;
  }
  const MemberData::Dravel& dravel = *member->dravel;
  if (!m_plugin->battle5_api_user_set(member_type, dravel.user_data, params->seed)) return false;
  const auto summons_rows = SummonsDataContainer::getInstance();
  // Card types count from 1 up to and including kDeckCardCount. Every one of them must be in the
  // deck, as a single gap fails the whole commander.
  for (int32_t type = 1; type <= kDeckCardCount; ++type) {
    const auto card_type = static_cast<BATTLE5_CARD_TYPE>(type);
    const auto card = dravel.deck_data->getCardBattleData(card_type);
    if (!card) {
      warn(fmt::format("BattlePluginMgr UserSet: {} lacks {}", enumName(member_type),
                       enumName(card_type)));
      return false;
    }
    if (!m_plugin->battle5_api_user_card_set(member_type, card_type, card->data)) return false;
    using Extra = BATTLE5_CARD_EXTRA_SKILL_TYPE;
    for (const auto& [kind, skill] : {std::pair{Extra::SUPPORT, &card->support_skill_data},
                                      {Extra::CALL, &card->call_skill_data},
                                      {Extra::CARD_PASSIVE, &card->passive_skill_data}}) {
      // A skill id of 0 means the card has no skill of this kind, which is passed over and not
      // counted as a failure.
      if (skill->skill_base.skillid == 0) continue;
      if (!m_plugin->battle5_api_user_card_extra_skill_set(member_type, card_type, kind, *skill)) {
        return false;
      }
    }
    // Only an alchemist's cards with a summons go past this point. The continue ends the round for
    // all others, so a step meant for every card has to be placed above it.
    if (dravel.user_data.dravel_type != DRAVEL_TYPE::ALCHEMIST ||
        card->summons_data.summonsid == 0) {
      continue;
    }
    m_plugin->battle5_api_summons_set(card_type, card->summons_data);
    // The summons gets a play card of its own: identity and stats are copied from the deck card,
    // but the normal skill comes from the summons row, at the card's level. Without a row the
    // normal skill keeps its zero values and the play card is set all the same.
    CardData play{};
    play.cardid = card->data.cardid;
    play.hp = card->data.hp;
    play.lv = card->data.lv;
    play.fame = card->data.fame;
    play.love_rate = card->data.love_rate;
    play.rarity = card->data.rarity;
    play.rarity_plus = card->data.rarity_plus;
    play.profile = card->data.profile;
    const auto row =
        summons_rows ? summons_rows->getSummonsCsvData(card->summons_data.summonsid) : nullptr;
    if (row) BattleDefs::cnvSkillCsvData2SkillData(play.normal_skill, row->use_skill_id, play.lv);
    m_plugin->battle5_api_summons_play_card_set(card_type, play);
  }
  if (!m_plugin->battle5_api_sphr_set(member_type, dravel.deck_data->sphrset_data)) return false;
  // Every buddy slot must be filled, because a missing buddy fails the commander just as a refused
  // one does.
  for (int32_t index = 0; index < Const::DECK_BUDDY_MAX; ++index) {
    const auto buddy_type = BattleDefs::cnvIndex2BuddyType(index);
    const auto buddy = dravel.deck_data->getBuddyBattleData(buddy_type);
    if (!buddy || !m_plugin->battle5_api_buddy_set(member_type, buddy_type, buddy->data)) {
      warn(fmt::format("BattlePluginMgr UserSet: {} {} failed", enumName(member_type),
                       enumName(buddy_type)));
      return false;
    }
  }
  return true;
}

// Returns false for modes that neither take enemies from the tables nor are PVP. The clear comes
// before the loop, so it cannot wipe an enemy that was just set. PVP skips it, since its enemy
// slots are filled with commanders.
bool Mgr::EnemySet() {
  if (!m_plugin) {
    warn("■BattlePluginMgr EnemySet isValid error!!");
    return false;
  }
  if (!isEnemyTableMode() && m_battle_mode != Mode::PVP) return false;
  if (m_battle_mode != Mode::PVP) m_plugin->battle5_api_enemy_clear_all();
  for (int32_t index = 0; index < Const::BATTLE5_ENEMY_MAX; ++index) {
    const Member member = BattleDefs::cnvIndex2EnemyMemberType(index);
    if (!EnemySet(member)) {
      warn(fmt::format("BattlePluginMgr EnemySet failed for {}", enumName(member)));
      return false;
    }
  }
  return true;
}

bool Mgr::EnemySet(Member member_type) {
  if (!m_plugin) return false;
  if (m_battle_mode == Mode::PVP) return UserSet(member_type);
  if (!isEnemyTableMode()) return false;
  const Ptr<MemberData> member = memberOf(member_type);
  if (!member || !member->enemy) return false;
  const EnemyBattleData& enemy = *member->enemy->battle_data;
  // A negative id marks an empty slot and counts as success, so a party smaller than the maximum
  // passes. With an id of -1 in the second slot, the loop in EnemySet() simply goes on to the
  // third.
  if (enemy.data.enemyid < 0) return true;
  if (!m_plugin->battle5_api_enemy_set(member_type, enemy.data)) return false;
  // The position in the array is cast straight to the skill type, so the order of call_skill_datas
  // has to match the enum. The same holds for skill_datas below.
  for (size_t i = 0; i < enemy.call_skill_datas.size(); ++i) {
    if (!m_plugin->battle5_api_enemy_call_skill_set(member_type,
                                                    static_cast<BATTLE5_ENEMY_CALL_SKILL_TYPE>(i),
                                                    enemy.call_skill_datas[i])) {
      return false;
    }
  }
  for (size_t i = 0; i < enemy.skill_datas.size(); ++i) {
    if (!m_plugin->battle5_api_enemy_skill_set(
            member_type, static_cast<BATTLE5_ENEMY_SKILL_TYPE>(i), enemy.skill_datas[i])) {
      return false;
    }
  }
  return m_plugin->battle5_api_passive_skill_set(member_type, enemy.passive_skill_data);
}

bool Mgr::NpcAISet() {
  if (!m_plugin) {
    warn("■BattlePluginMgr NpcAISet isValid error!!");
    return false;
  }
  const auto table = NpcAIDataContainer::getInstance();
  if (!table) {
    warn("■BattlePluginMgr NpcAISet NpcAIDataContainer is NULL!!");
    return false;
  }
  const auto& rows = table->datacontainer();
  if (rows.empty()) {
    warn("■BattlePluginMgr NpcAISet NpcAIDataContainer is no data");
    return false;
  }
  // Sends the rows in batches, with a fresh list each time, so the unused tail of the last batch
  // holds default values and nothing from the batch before. If a batch held 4, 10 rows would go
  // out as 4, 4 and 2. The step and the size of npc_ai must agree: a smaller array would drop
  // rows, a larger one would send some twice.
  for (size_t first = 0; first < rows.size(); first += Const::NPC_AI_ADD_MAX) {
    NpcAIListData list{};
    for (size_t i = 0; i < list.npc_ai.size() && first + i < rows.size(); ++i) {
      BattleDefs::cnvNpcAICsvData2NpcAIData(list.npc_ai[i], rows[first + i]);
    }
    m_plugin->battle5_api_npc_ai_add(list);
  }
  return true;
}

bool Mgr::PlayLogSet() {
  if (!m_plugin) {
    warn("■BattlePluginMgr PlayLogSet isValid error!!");
    return false;
  }
  // The other modes have no logs to hand over, which counts as success.
  if (m_battle_mode != Mode::EXPLORE) return true;
  // Every wave's logs are handed over at once, each commander's by its type.
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  for (const BattleWave& wave : BattleFunctionBase::setup().waves) {
    // A wave with fewer logs than there are commander types is passed over whole, even for the
    // types it does cover.
    if (std::ssize(wave.play_logs) < Const::DRAVEL_TYPE_MAX) continue;
    for (const Member member : kUsers) {
      const Ptr<MemberData> data = params ? params->getMemberData(member) : nullptr;
      if (!data || !data->dravel) continue;
      // Commander types count from 1 and the logs from 0, so type 3 reads play_logs[2]. A type of
      // 0 becomes -1 and is skipped by the next line.
      const int32_t type = toInt(DRAVEL_TYPE(data->dravel->user_data.dravel_type)) - 1;
      if (type < 0 || type >= std::ssize(wave.play_logs)) continue;
      const std::string& log = wave.play_logs[type];
      if (log.empty()) continue;
      // play_turn moves to 1 only when the plugin accepts the log, so a refused one leaves the
      // commander's playlog as it was.
      if (m_plugin->battle5_api_play_log_set(log, member)) data->dravel->playlog.play_turn = 1;
    }
  }
  return true;
}

bool Mgr::AwakeTakeOverSet() {
  if (!m_plugin) return false;
  // True here means "nothing to do". False is kept for a missing plugin.
  if (m_battle_mode != Mode::EXPLORE && m_battle_mode != Mode::ALCHEMIST) return true;
  // Without a selected boss there is nothing to take over.
  const Ref<TeamBtMgr> bosses = TeamBtMgr::getInstance();
  if (!bosses || !bosses->mp_select_boss_info) return true;
  const proto::TeamBattleBossAwakeInfo& awake = bosses->mp_select_boss_info->awake;
  m_plugin->battle5_api_awake_take_over_set({.is_turn = awake.is_turn,
                                             .is_cost = awake.is_cost,
                                             .is_buff = awake.is_buff,
                                             .is_sphr_count = awake.is_sphr_count,
                                             .is_deck_trash = awake.is_deck_trash,
                                             .is_deal = awake.is_deal});
  return true;
}

bool Mgr::TranceGaugeSet() {
  if (!m_plugin) return false;
  if (!isEnemyTableMode()) return true;
  TranceGaugeSetData data{};
  const auto table = TranceGaugeReactionRateDataContainer::getInstance();
  using Type = TRANCE_GAUGE_REACTION_TYPE;
  // Each reaction type is paired with the part of the data it fills. A missing table or row leaves
  // that part at zero, and the data is still sent.
  for (const auto& [type, target] : {std::pair{Type::DAMAGE, &data.damage},
                                     {Type::ETC_DAMAGE, &data.etc_damage},
                                     {Type::DEBUFF, &data.debuff},
                                     {Type::COVERING, &data.covering}}) {
    const auto row = table ? table->getTranceGaugeReactionRateCsvData(type) : nullptr;
    if (!row) continue;
    // The braces below fill the target by position: the type, five normal rates, then five trance
    // rates, each from the lowest cost to the highest. Moving a field in the record would mix up
    // the rates without an error from the compiler.
    const auto& normal = row->rates[0];
    const auto& trance = row->rates[1];
    *target = {row->reaction_type,         normal.cost_rate_one_under, normal.cost_rate_two,
               normal.cost_rate_three,     normal.cost_rate_four,      normal.cost_rate_five_over,
               trance.cost_rate_one_under, trance.cost_rate_two,       trance.cost_rate_three,
               trance.cost_rate_four,      trance.cost_rate_five_over};
  }
  m_plugin->battle5_api_trance_gauge_set(data);
  return true;
}

bool Mgr::BurstGaugeSet() {
  if (!m_plugin) return false;
  const auto table = SkillDefineDataContainer::getInstance();
  // Without the table, a default-made record is sent in place of the real one, so the plugin gets
  // a call either way.
  return m_plugin->battle5_api_burst_gauge_set(table ? table->burstGaugeSetData()
                                                     : BurstGaugeSetData{});
}

bool Mgr::BurstGaugeValueSet() {
  if (!m_plugin) return false;
  // Modes that match neither branch below keep this 0, and it is sent to all four users like any
  // other value.
  int32_t value = 0;
  if (m_battle_mode == Mode::STORY || m_battle_mode == Mode::STORY_ALCHEMIST) {
    // Only a story with a start reply sets the gauge up.
    const auto row = StoryBattle::row();
    if (row && StoryBattle::startData()) value = row->burstGaugeInitial;
  }
  if (m_battle_mode == Mode::EXPLORE || m_battle_mode == Mode::ALCHEMIST) {
    const BattleSetup& setup = BattleFunctionBase::setup();
    value = setup.burst_gauge_initial;
    // With this flag only the player's own member gets the value. The early return means the other
    // three get no call at all, not even one with 0.
    if (setup.is_active_only_burst_gauge_initial) {
      return m_plugin->battle5_api_burst_gauge_value_set(BattleDefs::getSelfMemberType(), value);
    }
  }
  for (const Member member : kUsers) {
    if (!m_plugin->battle5_api_burst_gauge_value_set(member, value)) return false;
  }
  return true;
}

bool Mgr::FieldSkillSet() {
  const Ref<FieldGimmickContainer> gimmicks = FieldGimmickContainer::getInstance();
  // This comes before the mode test, so a missing table fails the set-up in every mode, although
  // only PVP goes on to read it.
  if (!m_plugin || !gimmicks || !SkillDataContainer::getInstance()) return false;
  if (m_battle_mode != Mode::PVP) return true;
  const auto& pvp = BattleFunctionBase::setup().pvp;
  // Without PVP data the id -1 is looked up. An id with no gimmick, or a gimmick whose skill has
  // no row, means a battle without a field skill and still returns true.
  const auto gimmick = gimmicks->getData(pvp ? pvp->start.gimmickid : -1);
  if (!gimmick || !SkillDataContainer::getInstance()->getSkillCsvData(gimmick->skill_id)) {
    return true;
  }
  FieldSkillData field{
      .field_skillid = gimmick->id, .exec_turn = gimmick->turn, .exec_cycle = gimmick->period};
  RulesDefs::cnvSkillCsvData2SkillData(field.skill, gimmick->skill_id, gimmick->skill_lv);
  m_plugin->battle5_api_filed_skill_set(field);
  return true;
}

void Mgr::StoryDeckShuffleOff() {
  const auto battles = BattleMgr::getInstance();
  if (m_plugin && battles && battles->_is_tutorial())
    m_plugin->battle5_api_story_deck_shuffle_off();
}

void Mgr::StoryBattleEndOrder() {
  const auto params = BattleParamMgr::getInstance();
  BattleEndOrderData order{};
  // The order is sent only when getBattleEndOrder says it filled the record, so the plugin never
  // gets the empty one made above.
  if (m_plugin && params && params->getBattleEndOrder(order)) {
    m_plugin->battle5_api_story_battle_end_order(order);
  }
}

void Mgr::StoryHelpCardSet() {
  const auto params = BattleParamMgr::getInstance();
  const auto help = params ? params->getHelpCardBattleData(Member::HELP_CARD) : nullptr;
  if (m_plugin && help) m_plugin->battle5_api_story_help_card_set(*help);
}

bool Mgr::LimitTurnSet(int32_t turn) {
  // False stands both for no plugin and for a value the plugin refused, so the caller cannot tell
  // them apart.
  return m_plugin && m_plugin->battle5_api_limit_turn_set(turn);
}

bool Mgr::PvPMaxTurnSet(int32_t turn_max) {
  return m_plugin && m_plugin->battle5_api_pvp_max_turn_set(turn_max);
}

void Mgr::SetCallbackRecoverableError(const Action& callback) {
  if (m_plugin) m_plugin->SetCallbackRecoverableError(callback);
}

void Mgr::Start() {
  if (!m_plugin) return;
  // The error callback goes in first, so an error raised by the start call already finds its
  // handler. The first input command is also read before the start, which keeps it to what the
  // set-up produced.
  SetCallbackRecoverableError(bind(this, &Mgr::OnRecoverableError));
  FirstInputCmd();
  if (isLocalStepMode()) {
    m_plugin->battle5_api_start();
  } else if (m_battle_mode == Mode::PVP) {
    m_plugin->battle5_api_pvp_start();
  }
}

void Mgr::InitBattle() {
  if (m_plugin) m_plugin->InitBattle(m_battle_mode);
}

void Mgr::InitEnemy() {
  if (m_plugin) m_plugin->InitEnemy();
}

void Mgr::SetCallbackFinishAllDelay(const Action& callback) {
  if (m_plugin) m_plugin->SetCallbackFinishAll(callback);
}

void Mgr::FirstInputCmd() {
  const auto battles = BattleMgr::getInstance();
  // Only the first battle, with a count of 0, stores its input command. Later battles leave the
  // stored one alone.
  if (!m_plugin || !battles || battles->_battle_count() != 0 || !battles->function()) return;
  battles->function()->setFirstInputCmd(m_plugin->battle5_api_input_cmd_get());
}

// Plays.

void Mgr::UserCardPlay(Member member_type) {
  const Ptr<MemberData> member = memberOf(member_type);
  if (!m_plugin || !hasCommander(member) || member->isDead()) return;
  // getCardPlay fills all five values from the hand the user chose. The PVP call has no place for
  // the summons bits, so they are dropped in that mode.
  PlayedCards cards;
  PlayedTargets targets;
  BATTLE5_SPHR_SLOT sphr_slot;
  Member sphr_target;
  int32_t summons_bits = 0;
  member->dravel->hands_data->getCardPlay(cards, targets, sphr_slot, sphr_target, summons_bits);
  if (m_battle_mode == Mode::PVP) {
    m_plugin->battle5_api_pvp_user_card_play(member_type, cards, targets, sphr_slot, sphr_target);
  } else {
    m_plugin->battle5_api_user_card_play(member_type, cards, targets, sphr_slot, sphr_target,
                                         summons_bits);
  }
  markPanelPlayed(member_type);
}

// Lets the plugin choose a commander's cards, if all the gates here are passed. Each refusal is
// silent, so callers may try every member without testing first.
void Mgr::CPUCardPlay(Member member_type) {
  const Ptr<MemberData> member = memberOf(member_type);
  // On the battle screen a commander plays once, through its panel.
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    const auto panel = panels->getDravelPanel(member_type);
    if (!panel || panel->_is_card_played()) return;
  }
  if (!m_plugin || !hasCommander(member) || member->isDead() ||
      member->dravel->hands_data->is_selected) {
    return;
  }
  // Taken by reference, so the count raised at the end lands in the commander's own record and not
  // in a copy.
  MemberData::Dravel::PLAYLOG& log = member->dravel->playlog;
  // A commander with a play log running passes in every mode. Without one, ONE_MANUAL holds back
  // only the player's commander, and ALL_MANUAL holds back everyone except in the two alchemist
  // modes. Any other mode lets all of them play.
  switch (operateMode()) {
    case DRAVEL_OPERATE_MODE::ONE_MANUAL:
      if (BattleDefs::isPlayerMemberType(member_type) && !log.isPlayPlayLog()) return;
      break;
    case DRAVEL_OPERATE_MODE::ALL_MANUAL:
      if (m_battle_mode != Mode::ALCHEMIST && m_battle_mode != Mode::STORY_ALCHEMIST &&
          !log.isPlayPlayLog()) {
        return;
      }
      break;
    default: break;
  }
  if (m_battle_mode == Mode::PVP) {
    m_plugin->battle5_api_pvp_cpu_card_play(member_type);
  } else {
    m_plugin->battle5_api_cpu_card_play(member_type);
  }
  markPanelPlayed(member_type);
  // Counts only plays made from a log. CPUCardPlay() reads the count to let the player's commander
  // play once: at 0 it plays, and at 1 it is passed over.
  if (log.isPlayPlayLog()) ++log.play_num;
}

// Tries every commander from USER4 down to USER1. The player's own is tried only when it has a
// play log running that has not played yet, so a live player keeps the choice.
void Mgr::CPUCardPlay() {
  for (auto member = kUsers.rbegin(); member != kUsers.rend(); ++member) {
    if (!BattleDefs::isPlayerMemberType(*member)) {
      CPUCardPlay(*member);
      continue;
    }
    const Ptr<MemberData> data = memberOf(*member);
    if (hasCommander(data) && data->dravel->playlog.isPlayPlayLog() &&
        data->dravel->playlog.play_num == 0) {
      CPUCardPlay(*member);
    }
  }
}

void Mgr::markPanelPlayed(Member member_type) {
  // Does nothing without a panel set or a panel, so plays also work when the battle screen is not
  // there.
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (const auto panel = panels ? panels->getDravelPanel(member_type) : nullptr) {
    panel->setCardPlayedFlag(true);
  }
}

void Mgr::CardPlayAuto() {
  // The battle screen's panels are walked from the last up, and those that have played are
  // passed over; without them the commanders are.
  std::vector<Member> order(kUsers.rbegin(), kUsers.rend());
  // The order is collected before anyone plays. Each play marks a panel as played, and a list
  // built beforehand is not disturbed by that.
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    order.clear();
    const auto& list = panels->dravelpanels();
    for (auto panel = list.rbegin(); panel != list.rend(); ++panel) {
      if (*panel && !(*panel)->_is_card_played()) order.push_back((*panel)->_member_type());
    }
  }
  for (const Member* member = order.data(); member != order.data() + order.size(); ++member) {
    const Ptr<MemberData> data = memberOf(*member);
    if (!hasCommander(data) || data->isDead() || data->dravel->hands_data->is_selected) continue;
    // Cards the user has already decided on are played as chosen. An undecided commander goes to
    // CPUCardPlay, whose operate mode test still applies, so under ALL_MANUAL it may not play at
    // all.
    if (!data->dravel->hands_data->getDecideHandSlots().empty()) {
      UserCardPlay(*member);
    } else {
      CPUCardPlay(*member);
    }
  }
}

void Mgr::PlayerCardPlayInPvP() {
  // Unlike CPUCardPlay(), this does not single out the player's commander, but the gates inside
  // CPUCardPlay still hold for it.
  for (auto member = kUsers.rbegin(); member != kUsers.rend(); ++member) CPUCardPlay(*member);
}

void Mgr::EnemyCardPlay() {
  if (!m_plugin || m_battle_mode != Mode::PVP) return;
  // Counts down by number, so ENEMY1 to ENEMY4 must keep consecutive values. The plays go straight
  // to the plugin, past the panel and operate mode tests that users go through.
  for (int32_t type = toInt(Member::ENEMY4); type >= toInt(Member::ENEMY1); --type) {
    const Ptr<MemberData> member = memberOf(static_cast<Member>(type));
    if (member && !member->isDead()) {
      m_plugin->battle5_api_pvp_cpu_card_play(static_cast<Member>(type));
    }
  }
}

void Mgr::BurstSkillExec() {
  const auto params = BattleParamMgr::getInstance();
  const Ptr<MemberData> member = params ? params->getPlayerMemberData() : nullptr;
  // Only the player's commander can run a burst skill, and a dead one is ignored. The target,
  // cards and slot are then read from its hand.
  if (!m_plugin || !hasCommander(member) || member->isDead()) return;
  Member target;
  InputCardData cards;
  BATTLE5_BURST_SKILL_SLOT slot;
  member->dravel->hands_data->getBurstSkillExec(target, cards, slot);
  m_plugin->battle5_api_burst_skill_exec(BattleDefs::getPlayerMemberType(), target, cards, slot);
}

std::string Mgr::InputCmdGet() const {
  return m_plugin ? m_plugin->battle5_api_input_cmd_get() : std::string();
}

void Mgr::ChaliceSphrReserve(Member member_type, BATTLE5_SPHR_SLOT slot) {
  if (m_plugin) m_plugin->battle5_api_chalice_sphr_reserve(member_type, slot);
}

// Phase steps.

void Mgr::UserAttack() {
  if (!m_plugin) return;
  // PVP is not a local step mode, so at most one of the two calls runs, and a mode that is neither
  // does nothing. UserPhase, TurnPhase and GameOver split in the same way.
  if (isLocalStepMode()) m_plugin->battle5_api_user_attack();
  if (m_battle_mode == Mode::PVP) m_plugin->battle5_api_pvp_user_attack();
}

void Mgr::UserPhase() {
  if (!m_plugin) return;
  if (isLocalStepMode()) m_plugin->battle5_api_user_phase();
  if (m_battle_mode == Mode::PVP) m_plugin->battle5_api_pvp_user_phase();
}

void Mgr::TurnPhase() {
  if (!m_plugin) return;
  if (isLocalStepMode()) m_plugin->battle5_api_turn_phase();
  if (m_battle_mode == Mode::PVP) m_plugin->battle5_api_pvp_turn_phase();
}

void Mgr::ChaliceSphrExecUserPhase() {
  if (m_plugin) m_plugin->battle5_api_chalice_sphr_exec_user_phase();
}

void Mgr::EnemyPhase() {
  // Forwarded whatever the mode, unlike the user and turn phases. The chalice and continue calls
  // do the same.
  if (m_plugin) m_plugin->battle5_api_enemy_phase();
}

void Mgr::ChaliceSphrExecEnemyPhase() {
  if (m_plugin) m_plugin->battle5_api_chalice_sphr_exec_enemy_phase();
}

void Mgr::Continue(Member member_type) {
  if (m_plugin) m_plugin->battle5_api_continue(member_type);
}

void Mgr::GameOver(Member member_type) {
  if (!m_plugin) return;
  if (isLocalStepMode()) m_plugin->battle5_api_gameover(member_type);
  if (m_battle_mode == Mode::PVP) m_plugin->battle5_api_pvp_member_gameover(member_type);
}

void Mgr::ContinueSet(bool is_continue) {
  if (m_plugin) m_plugin->battle5_api_continue_set(is_continue);
}

void Mgr::ContinueDataGet() {
  if (m_plugin) m_plugin->battle5_api_continue_data_get();
}

// The end, errors and comebacks.

void Mgr::End() {
  const auto battles = BattleMgr::getInstance();
  if (!m_plugin || !battles || !battles->_is_battle()) return;
  // The report comes first because it still reads from the plugin, and only then is the error
  // handler taken away. With no battle running, neither happens.
  Report();
  ClearRecoverableError();
}

void Mgr::Report() {
  const auto battles = BattleMgr::getInstance();
  if (!m_plugin || !battles || !battles->_is_battle() || !battles->function()) return;
  const std::string input = m_plugin->battle5_api_input_cmd_get();
  int32_t bits = 0;
  // Bit i stands for the enemy at index i: with the enemies at 0 and 2 dead, the result is 1 + 4 =
  // 5. A slot without a member leaves its bit at 0.
  for (int32_t i = 0; i < Const::BATTLE5_ENEMY_MAX; ++i) {
    const Ptr<MemberData> member = memberOf(BattleDefs::cnvIndex2EnemyMemberType(i));
    if (!member) continue;
    bool dead = true;
    // Local modes read the enemy's own dead bit flag, and a member without enemy data counts as
    // not dead. PVP enemies are commanders, so there isDead() decides instead.
    if (isLocalStepMode()) dead = member->enemy && member->enemy->is_valid_dead_bit;
    if (m_battle_mode == Mode::PVP) dead = member->isDead();
    if (dead) bits |= 1 << i;
  }
  battles->function()->setReport(input, bits);
}

// An empty callback takes the place of the handler that Start put in.
void Mgr::ClearRecoverableError() { SetCallbackRecoverableError({}); }

void Mgr::OnRecoverableError() {
  // Puts itself back as the handler before telling anyone, so a further error is heard as well.
  // The result side learns of the disconnect before the direction does.
  SetCallbackRecoverableError(bind(this, &Mgr::OnRecoverableError));
  if (const auto results = BattleResultCmdMgr::getInstance()) results->events().disconnected();
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyDisconnect();
}

void Mgr::Comeback() {
  if (!m_plugin) return;
  // The direction is told before the request goes out, so it knows of the comeback even if the
  // plugin answers within the call. The answer arrives in OnComeback.
  OnComebackResult();
  m_plugin->Comeback(bind(this, &Mgr::OnComeback));
}

void Mgr::OnComebackResult() {
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyComebackResult();
}

void Mgr::OnComeback(int32_t battleIndex, int32_t progress, const std::string& resultCmd) {
  // A bad answer is stopped before any state is touched: the error dialog leads back to the title,
  // and the stored battle index and progress keep their values.
  if (!IsValidComebackParameter(battleIndex, progress, resultCmd)) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::getString(StrTable::SYSTEM, 999, 0),
                                                  ERROR_DIALOG_CB::GOTO_TITLE);
    return;
  }
  // The battle index and progress are stored first, so that whatever handles the comeback below
  // can already read the new position.
  if (const auto battles = BattleMgr::getInstance()) {
    battles->set_comeback_battle_idx(battleIndex);
    battles->set_comeback_progress(progress);
  }
  const auto results = BattleResultCmdMgr::getInstance();
  // Leaving here also skips the notice to the direction, while the index and progress stay stored.
  if (!results) return;
  if (const auto function = results->function()) function->notifyRoomComeback();
  // The commands are added after the battle function has been told and before the direction is, so
  // by the time the direction hears of the comeback its commands have been handed over.
  results->onRecvAdd("RecvRoomComeback", resultCmd, false, false, false);
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyRoomComeback();
}

bool Mgr::AdminCmd(const std::string& str_cmd) {
  return m_plugin && m_plugin->battle5_api_admin_cmd(str_cmd);
}

}  // namespace battle
