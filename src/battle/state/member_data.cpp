/*
 * Builds, resets and notifies the members of a battle, and fills their parameters.
 * MemberData::initialize() picks by mode and member type whether a member has a Dravel part, an
 * Enemy part or neither, and the later calls test those pointers before use. Dravel ties together
 * a deck, a hand and a field that refer to one another, and passes each battle event on to the
 * ones concerned. SummonsCacheData overlays stored summons data on an existing member.
 */
#include "battle/state/member_data.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"

namespace battle {

using Param = MemberData::BATTLE_PARAM;

// Copies whole entries, so the base and battle values both come from the other set, limits
// included.
void Param::set(const BATTLE_PARAM& other) {
  hp_max = other.hp_max;
  atkp = other.atkp;
  limit_atkp = other.limit_atkp;
  intp = other.intp;
  limit_intp = other.limit_intp;
  mndp = other.mndp;
  limit_mndp = other.limit_mndp;
  def = other.def;
  mdef = other.mdef;
}

// Gives each parameter the same base and battle value. The limits come last here although the copy
// above interleaves them; all nine arguments are int64_t, so the compiler won't notice a swapped
// pair.
void Param::set(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
                int64_t mdef_, int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_) {
  hp_max.setBoth(hp_max_);
  atkp.setBoth(atkp_);
  intp.setBoth(intp_);
  mndp.setBoth(mndp_);
  def.setBoth(def_);
  mdef.setBoth(mdef_);
  limit_atkp.setBoth(limit_atkp_);
  limit_intp.setBoth(limit_intp_);
  limit_mndp.setBoth(limit_mndp_);
}

// Touches only the base half and leaves the limits alone. A full refresh with differing halves
// also needs setBattle(), setLimitBase() and setLimitBattle().
void Param::setBase(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
                    int64_t mdef_) {
  hp_max.base_param = hp_max_;
  atkp.base_param = atkp_;
  intp.base_param = intp_;
  mndp.base_param = mndp_;
  def.base_param = def_;
  mdef.base_param = mdef_;
}

void Param::setBattle(int64_t hp_max_, int64_t atkp_, int64_t intp_, int64_t mndp_, int64_t def_,
                      int64_t mdef_) {
  hp_max.param = hp_max_;
  atkp.param = atkp_;
  intp.param = intp_;
  mndp.param = mndp_;
  def.param = def_;
  mdef.param = mdef_;
}

void Param::setLimitBase(int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_) {
  limit_atkp.base_param = limit_atkp_;
  limit_intp.base_param = limit_intp_;
  limit_mndp.base_param = limit_mndp_;
}

void Param::setLimitBattle(int64_t limit_atkp_, int64_t limit_intp_, int64_t limit_mndp_) {
  limit_atkp.param = limit_atkp_;
  limit_intp.param = limit_intp_;
  limit_mndp.param = limit_mndp_;
}

// All three objects must exist before the first initialize(), because the hand and the field each
// take a pointer to the other. The hand receives a field that isn't initialized yet, so
// HandsData::initialize() can't rely on the field's contents.
MemberData::Dravel::Dravel()
    : deck_data(makePtr<DeckData>()),
      hands_data(makePtr<HandsData>()),
      territory_data(makePtr<TerritoryData>()) {
  deck_data->initialize();
  hands_data->initialize(deck_data, territory_data);
  territory_data->initialize(deck_data, hands_data);
}

void MemberData::Dravel::clear() {
  user_data = {};
  // Has to follow the reset above, which would otherwise overwrite the -1.
  user_data.userid = -1;
  // The three objects are cleared in place and not replaced, since the hand and the field were
  // given pointers to these very instances.
  deck_data->clear();
  hands_data->clear();
  territory_data->clearHold();
  playlog.clear();
  buddymodel_csvdata = nullptr;
  is_can_burst = false;
  burst_state = USER_BURST_GAUGE_STATE::NONE;
  burst_gauge = 0;
  summons_csvdata = nullptr;
  cardbuff_data.Clear();
}

void MemberData::Dravel::battleEnd() {
  hands_data->battleEnd();
  territory_data->clearHold();
}

// Card buffs are told of the user phase but not of the turn end, and the play log the other way
// round.
void MemberData::Dravel::notifyUserPhase() {
  hands_data->notifyUserPhase();
  territory_data->notifyUserPhase();
  cardbuff_data.notifyUserPhase();
}

void MemberData::Dravel::notifyTurnEnd() {
  hands_data->notifyTurnEnd();
  territory_data->notifyTurnEnd();
  playlog.notifyTurnEnd();
}

void MemberData::Dravel::notifyGameOver() {
  hands_data->notifyGameOver();
  territory_data->clearHold();
  summons_csvdata = nullptr;
}

void MemberData::Dravel::execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                   int32_t append_card_index) {
  hands_data->execSkill(card_type, sphr_slot);
  territory_data->execSkill(card_type, sphr_slot, append_card_index);
}

bool MemberData::Dravel::isSelf() const {
  const Ref<GameMgr> game = GameMgr::getInstance();
  // Without a game manager or user info every commander counts as the player's own. The test also
  // guards the dereference in the next line.
  if (!game || !game->user_info()) return true;
  return user_data.userid == game->user_info()->userid;
}

// The first rule that applies wins: no model row means no change, a forced row means change, and
// costume_id 0 or -1 means change. Any other costume, say 12, changes only if the EASY_MODEL
// download type isn't in use.
bool MemberData::Dravel::isBurstChangeModel() const {
  if (!buddymodel_csvdata) return false;
  if (buddymodel_csvdata->isForce) return true;
  if (user_data.costume_id == 0 || user_data.costume_id == -1) return true;
  return !fileLoader().isDownloadForDlType(FileLoader::DL_Type::EASY_MODEL);
}

MemberData::Enemy::Enemy() : battle_data(makePtr<EnemyBattleData>()) { battle_data->initialize(); }

void MemberData::Enemy::clear() {
  battle_data->clear();
  parent_member_type = BATTLE5_MEMBER_TYPE::NONE;
  child_member_type_list.clear();
  is_boss = false;
  hp_bar_num = 1;
  trance_gauge_limit = over_heat_gauge_limit = over_heat_turn = 0;
  is_valid_dead_bit = false;
  charge_role_id = -1;
  drop_data_list.clear();
  tribal_id = 0;
}

// parent_idx counts from 1, and enemy member types follow the user ones: index 1 becomes
// BATTLE5_USER_MAX + 1. Zero or less means there is no parent.
BATTLE5_MEMBER_TYPE MemberData::Enemy::getParentMemberType() const {
  if (!battle_data || battle_data->data.parent_idx < 1) return BATTLE5_MEMBER_TYPE::NONE;
  return static_cast<BATTLE5_MEMBER_TYPE>(battle_data->data.parent_idx + Const::BATTLE5_USER_MAX);
}

void MemberData::Enemy::addDropData(REWARD_TYPE type, int32_t type_id, int32_t num) {
  // Logged ahead of the checks, so drops that are then refused appear in the log too.
  if (Dbg::enabled()) {
    Dbg::LogBattle(fmt::format("drop {} {} x{}", enumName(type), type_id, num));
  }
  // Only cards and items need an id; a reward of another type is kept with type_id 0 as long as
  // num is at least 1.
  if ((type == REWARD_TYPE::CARD || type == REWARD_TYPE::CARD_STACK) && type_id == 0) return;
  if (type == REWARD_TYPE::ITEM && type_id < 1) return;
  if (num < 1) return;
  auto drop = makePtr<DropData>();
  drop->reward_info.type = type;
  drop->reward_info.reward_typeid = type_id;
  drop->reward_info.num = num;
  // Items start out as direct, so endDropDataDirect() passes over them.
  drop->is_direct = type == REWARD_TYPE::ITEM;
  drop_data_list.push_back(drop);
}

void MemberData::Enemy::endDropDataDirect(REWARD_TYPE type, int32_t type_id, int32_t num) {
  for (const Ptr<DropData>& drop : drop_data_list) {
    if (drop->is_direct) continue;
    const proto::RewardInfo& reward = drop->reward_info;
    if (reward.type == type && reward.reward_typeid == type_id && reward.num == num) {
      // Marks one drop per call. For two identical card drops the first call marks the first and
      // the second call, skipping it, marks the other; without the return both would be marked at
      // once.
      drop->is_direct = true;
      return;
    }
  }
}

MemberData::MemberData() : buff_data(makePtr<BuffData>()), burstbuff_data(makePtr<BuffData>()) {}

// Sets up the parts only; name, parameters and buffs keep their old values until clear().
bool MemberData::initialize(BATTLE5_MEMBER_TYPE type, BATTLE5_MODE mode) {
  using Mode = BATTLE5_MODE;
  member_type = type;
  // Both parts are dropped first, so a member reused in another role doesn't keep the old one.
  // Modes not listed below leave both null.
  dravel = nullptr;
  enemy = nullptr;
  target_transform = {};
  switch (mode) {
    case Mode::EXPLORE:
    case Mode::TEAMBATTLE:
    case Mode::STORY:
    case Mode::TEAMRACE:
    case Mode::ALCHEMIST:
    case Mode::STORY_ALCHEMIST:
      if (BattleDefs::isUserMember(type)) dravel = makePtr<Dravel>();
      if (BattleDefs::isEnemyMember(type)) {
        enemy = makePtr<Enemy>();
        enemy->battle_data->initialize();
      }
      break;
    case Mode::PVP:
    // In these modes both sides are commanders, so the member type isn't consulted.
    case Mode::PVP_ONLINE: dravel = makePtr<Dravel>(); break;
    default: break;
  }
  return true;
}

// Keeps the member type and the parts chosen by initialize(), and empties them in place.
void MemberData::clear() {
  name.clear();
  if (dravel) dravel->clear();
  if (enemy) enemy->clear();
  attr = ATTR::NULL_;
  battle_param.clear();
  buff_data->clear();
  burstbuff_data->clear();
  is_gameover = false;
  effect_scale = 1;
}

void MemberData::notifyUserPhase() {
  if (dravel) dravel->notifyUserPhase();
}

void MemberData::notifyInputStart() {
  if (dravel) dravel->notifyInputStart();
}

void MemberData::notifyCardPlayPlan() {
  if (dravel) dravel->notifyCardPlayPlan();
}

void MemberData::notifyTurnEnd() {
  if (dravel) dravel->notifyTurnEnd();
}

void MemberData::notifyGameOver() {
  // Set for enemies as well; only the rest of the notification is limited to commanders.
  is_gameover = true;
  if (dravel) dravel->notifyGameOver();
}

void SummonsCacheData::clear() {
  summons_id = 0;
  card_id = 0;
  card_cmd.clear();
}

// Missing tables or rows don't stop the update: the summons row becomes null and the name empty,
// replacing what the member had.
void SummonsCacheData::applyMemberData(MemberData& member) const {
  const auto summons = SummonsDataContainer::getInstance();
  const auto cards = CardDataContainer::getInstance();
  const auto card_row = cards ? cards->getCardCsvData(card_id) : nullptr;
  if (member.dravel) {
    member.dravel->summons_csvdata = summons ? summons->getSummonsCsvData(summons_id) : nullptr;
  }
  member.name = card_row ? card_row->name : "";
  member.member_type = member_type;
  if (const auto params = BattleParamMgr::getInstance()) {
    // Uses the id in card_cmd, while the name above comes from card_id, so both must be filled
    // before this call.
    params->setCardBattleData(member_type, BATTLE5_CARD_TYPE::CARD1, card_cmd.card_id,
                              card_cmd.card_lv);
  }
}

}  // namespace battle
