/*
 * Keeps the state of a battle's members together with the turn, the phase and the way the battle
 * ended. initialize() builds one MemberData for each user and enemy slot and must run before the
 * phase notices, which pass through the slots without null checks. battleStart() then resets the
 * turn state and sets up the enemies and the help card, while the deck setters write cards,
 * spheres and buddies into single members. Lookups go through getMemberData(), where null means
 * that there is no such member. In the alchemist modes, caches tied to the user slots after the
 * first let initializeSummonsMemberData() turn a slot into a summons.
 */
#include "battle/session/battle_param_mgr.h"

#include "battle/defs/battle_defs.h"
#include "battle/session/story_battle.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "models/chara_model.h"
#include "models/model_host.h"
#include "models/motion/model_control_base.h"
#include "net/api/records/card.h"
#include "net/api/records/reward.h"
#include "rules/help_card_battle_data.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/buddy_tables.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;

// USER1 has to stay first: the summons code takes the slots after it by position.
constexpr std::array kUsers{Member::USER1, Member::USER2, Member::USER3, Member::USER4};
constexpr std::array kEnemies{Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4};

// Null when the model manager, the member's model info or its control is absent, so callers have a
// single result to test.
Ref<ModelControlBase> modelControlOf(Member member_type) {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* info = models ? models->GetModelInfo(member_type) : nullptr;
  return info ? info->control() : nullptr;
}

}  // namespace

BattleParamMgr::BattleParamMgr() {
  // A member without dravel data answers false, as one in burst does; true needs a dravel that is
  // present and not in burst.
  ModelHost::is_outside_burst = bind(this, [this](Member member_type) {
    const Ptr<MemberData> member = getMemberData(member_type);
    return member && member->dravel && !member->dravel->isBurst();
  });
}

BattleParamMgr::~BattleParamMgr() = default;

bool BattleParamMgr::initialize(BATTLE5_MODE mode) {
  m_battle_mode = mode;
  for (size_t i = 0; i < kMembers; ++i) {
    auto member = makePtr<MemberData>();
    // Slot i gets the member type of index i. getMemberData() goes the other way with
    // getMemberTypeIndex(), so the two conversions must stay inverse to each other.
    member->initialize(BattleDefs::cnvIndex2MemberType(static_cast<int32_t>(i)), mode);
    m_member_datas[i] = member;
  }
  m_helpcardbattle_datas[0] = makePtr<HelpCardBattleData>();
  if (mode == BATTLE5_MODE::ALCHEMIST || mode == BATTLE5_MODE::STORY_ALCHEMIST) {
    for (size_t i = 0; i < m_summons_cachedatas.size(); ++i) {
      auto cache = makePtr<SummonsCacheData>();
      // Cache 0 serves USER2, cache 1 USER3 and cache 2 USER4; USER1 gets none. The array may
      // therefore hold three caches at most, or the index would run past kUsers.
      cache->member_type = kUsers[i + 1];
      m_summons_cachedatas[i] = cache;
    }
  }
  // Runs last, so that the objects just made start from the same reset as those of a later
  // clear().
  clear();
  return true;
}

void BattleParamMgr::clear() {
  for (const Ptr<MemberData>& member : m_member_datas) {
    if (member) member->clear();
  }
  for (const Ptr<SummonsCacheData>& cache : m_summons_cachedatas) {
    // Caches are made in the alchemist modes alone, so in other battles the entries can be null.
    if (cache) cache->clear();
  }
  if (const auto& help = m_helpcardbattle_datas[0]) help->clear();
  is_first_turn = false;
  turn = 0;
  phase = BATTLE_SIDE::USER;
  is_end = is_continue = false;
  end_type = BATTLE_END_TYPE::STAY;
}

// Unlike clear(), this does not reset the members, so user data filled in beforehand is kept.
void BattleParamMgr::battleStart() {
  turn = 0;
  setupMaxTurn();
  setupLimitTurn();
  phase = BATTLE_SIDE::USER;
  is_end = is_continue = false;
  end_type = BATTLE_END_TYPE::STAY;
  setupEnemyMemberdata();
  setupHelpCardBattleData();
}

void BattleParamMgr::battleEnd() {
  for (const Ptr<MemberData>& member : m_member_datas) {
    // Only slots that hold a dravel have something to close.
    if (member && member->dravel) member->dravel->battleEnd();
  }
}

void BattleParamMgr::notifyRoomComeback() {
  // Has to be called separately, because battleStart() sets up the enemies and the help card but
  // not the users.
  setupUserMemberdata();
  battleStart();
}

void BattleParamMgr::setBattleEnd(BATTLE_END code) {
  switch (code) {
    case BATTLE_END::STAY: return setBattleEndType(BATTLE_END_TYPE::STAY);
    case BATTLE_END::USER_WIN: return setBattleEndType(BATTLE_END_TYPE::USER_WIN);
    case BATTLE_END::ENEMY_WIN: return setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
    case BATTLE_END::DRAW: return setBattleEndType(BATTLE_END_TYPE::DRAW);
    case BATTLE_END::AWAKE: return setBattleEndType(BATTLE_END_TYPE::AWAKE);
    case BATTLE_END::ESCAPE: return setBattleEndType(BATTLE_END_TYPE::ESCAPE);
    // A code without a case ends the battle as EVENT_END; it does not let the battle run on.
    default: return setBattleEndType(BATTLE_END_TYPE::EVENT_END);
  }
}

// Sets the type and the flag together: STAY leaves is_end false and each other type makes it true.
// clear() and battleStart() write the same pair by hand and have to keep to this rule.
void BattleParamMgr::setBattleEndType(BATTLE_END_TYPE type) {
  end_type = type;
  is_end = type != BATTLE_END_TYPE::STAY;
}

// Forgets the hand kept by savePrevDravelDeck(), so a hand saved before this notice can no longer
// be brought back.
void BattleParamMgr::notifyTurnPhase() { m_prev_user_hands_data = nullptr; }

void BattleParamMgr::notifyUserPhase() {
  // This and the three notices below use every slot without a null check, so initialize() must
  // have filled them.
  for (const Ptr<MemberData>& member : m_member_datas) member->notifyUserPhase();
}

void BattleParamMgr::notifyInputStart() {
  for (const Ptr<MemberData>& member : m_member_datas) member->notifyInputStart();
}

void BattleParamMgr::notifyCardPlayPlan() {
  for (const Ptr<MemberData>& member : m_member_datas) member->notifyCardPlayPlan();
}

void BattleParamMgr::notifyTurnEnd() {
  for (const Ptr<MemberData>& member : m_member_datas) member->notifyTurnEnd();
}

void BattleParamMgr::notifyRevive(Member member_type) {
  const Ptr<MemberData> member = getMemberData(member_type);
  if (!member) return;
  member->notifyRevive();
  // The data is revived even when the member has no model to show it.
  if (const Ref<ModelControlBase> control = modelControlOf(member_type)) control->notifyRevive();
}

void BattleParamMgr::notifyGameOver(Member member_type) {
  const Ptr<MemberData> member = getMemberData(member_type);
  if (!member) return;
  member->notifyGameOver();
  const Ref<ModelControlBase> control = modelControlOf(member_type);
  if (control) control->notifyGameOver(true);
  // On the field of a battle between players the commander falls too.
  const Ref<PvPModelMgr> pvp_models = PvPModelMgr::getInstance();
  const Ptr<CharaModel> pvp_model = pvp_models ? pvp_models->getPlayerModel(member_type) : nullptr;
  // The commander's control may be the one already notified above; the comparison keeps it from
  // being told twice. When the first control is missing, this one is still told.
  if (pvp_model && pvp_model->control() && pvp_model->control() != control)
    pvp_model->control()->notifyGameOver(true);
}

Ptr<MemberData> BattleParamMgr::getMemberData(Member member_type) const {
  // A type that is neither user nor enemy has no slot, and its index could fall outside the array,
  // so it gets null.
  if (!BattleDefs::isUserMember(member_type) && !BattleDefs::isEnemyMember(member_type)) {
    return nullptr;
  }
  return m_member_datas[BattleDefs::getMemberTypeIndex(member_type)];
}

// Searches in slot order and returns the first match, so if two members share a type, the lower
// slot wins.
Ptr<MemberData> BattleParamMgr::getMemberData(DRAVEL_TYPE dravel_type) const {
  for (const Ptr<MemberData>& member : m_member_datas) {
    if (member && member->dravel && member->dravel->user_data.dravel_type == dravel_type) {
      return member;
    }
  }
  return nullptr;
}

Ptr<MemberData> BattleParamMgr::getSelfMemberData() const {
  return getMemberData(BattleDefs::getSelfMemberType());
}

Ptr<MemberData> BattleParamMgr::getPlayerMemberData() const {
  return getMemberData(BattleDefs::getPlayerMemberType());
}

Ptr<MemberData> BattleParamMgr::getSummonsMemberData(int32_t summons_id) const {
  for (const Ptr<MemberData>& member : m_member_datas) {
    // Only a slot that holds a summons has this row; for the rest the pointer is null and must be
    // tested before the id is read.
    if (member && member->dravel && member->dravel->summons_csvdata &&
        member->dravel->summons_csvdata->id == summons_id) {
      return member;
    }
  }
  return nullptr;
}

int32_t BattleParamMgr::getSummonsExecNum() const {
  int32_t free = 0;
  for (const Member type : std::span(kUsers).subspan(1)) {
    const Ptr<MemberData> member = getMemberData(type);
    // Adds 1 for each slot that has a dravel but no summons. With a summons in USER2 and none in
    // USER3 and USER4 the result is 2; a slot without a dravel does not count as free.
    free += member && member->dravel && !member->dravel->summons_csvdata;
  }
  return free;
}

Ptr<HelpCardBattleData> BattleParamMgr::getHelpCardBattleData(Member member_type) const {
  return member_type == Member::HELP_CARD ? m_helpcardbattle_datas[0] : nullptr;
}

int32_t BattleParamMgr::getEnemyID(Member member_type) const {
  const Ptr<MemberData> member = getMemberData(member_type);
  // Any missing link gives -1, so a member without enemy data can be asked as well.
  if (!member || !member->enemy || !member->enemy->battle_data) return -1;
  return member->enemy->battle_data->data.enemyid;
}

std::vector<Member> BattleParamMgr::getContinueWaitList() const {
  std::vector<Member> waiting;
  for (const Member type : kUsers) {
    // The pointer is used unchecked, which holds only once initialize() has filled the slots.
    if (getMemberData(type)->isContinueWait()) waiting.push_back(type);
  }
  return waiting;
}

std::vector<Member> BattleParamMgr::getGameOverWaitList(int32_t side) const {
  std::vector<Member> waiting;
  const auto add = [&](std::span<const Member> types) {
    for (const Member type : types) {
      if (getMemberData(type)->isGameOverWait()) waiting.push_back(type);
    }
  };
  // Side 0 asks for the users, 1 for the enemies and -1 for both, users first. Any other value
  // gives an empty list.
  if (side == 0 || side == -1) add(kUsers);
  if (side == 1 || side == -1) add(kEnemies);
  return waiting;
}

bool BattleParamMgr::isHandSelectedMember() const {
  // True when nobody else is left to wait for. The player's own slot, absent members and dead ones
  // pass without a selection. If USER1 is the player, USER2 has selected and USER3 has a maximum
  // HP of 0, a living USER4 that has not selected still makes it false; a missing hand counts as
  // not selected.
  return std::ranges::all_of(kUsers, [&](Member type) {
    const Ptr<MemberData> member = getMemberData(type);
    // A slot that holds no commander of this battle has nobody to wait for.
    const bool is_absent = !member->dravel || member->battle_param.hp_max.param <= 0;
    return BattleDefs::isPlayerMemberType(type) || is_absent || member->isDead() ||
           (member->dravel && member->dravel->hands_data &&
            member->dravel->hands_data->is_selected);
  });
}

std::vector<proto::RewardInfo> BattleParamMgr::getDropRewardInfos(bool is_direct) const {
  std::vector<proto::RewardInfo> rewards;
  for (const Ptr<MemberData>& member : m_member_datas) {
    // Only enemies whose dead bit is marked valid hand over their drops.
    if (!member->enemy || !member->enemy->is_valid_dead_bit) continue;
    for (const Ptr<DropData>& drop : member->enemy->drop_data_list) {
      // With is_direct false all drops are taken, direct ones included; with true only the direct
      // ones are.
      if (!is_direct || drop->is_direct) rewards.push_back(drop->reward_info);
    }
  }
  return rewards;
}

bool BattleParamMgr::getBattleEndOrder(BattleEndOrderData& record) const {
  if (m_battle_mode != BATTLE5_MODE::STORY && m_battle_mode != BATTLE5_MODE::STORY_ALCHEMIST) {
    // A false result leaves the record as the caller passed it, here and when there is no story
    // row.
    return false;
  }
  const auto row = StoryBattle::row();
  if (!row) return false;
  const auto& condition = row->endcondition;
  // The record holds 16 bits, so the table's turn and HP percentage must not exceed 32767.
  record.turn = static_cast<int16_t>(condition.turn);
  record.enemy_hp_per = static_cast<int16_t>(condition.enemy_hp_per);
  record.is_user_hp_zero = condition.is_user_hp_zero;
  return true;
}

void BattleParamMgr::setCardBattleData(Member member_type, BATTLE5_CARD_TYPE card_type,
                                       int32_t card_id, int32_t card_lv) {
  const Ptr<MemberData> member = getMemberData(member_type);
  // Past this point the dravel exists and its deck_data is used without a test, so a dravel must
  // come with a deck.
  if (card_type == BATTLE5_CARD_TYPE::NONE || !member || !member->dravel) return;
  auto card = makePtr<proto::CardInfo>();
  card->cardid = card_id;
  // The card counts as fully raised: a level of 30 is written as both the current level and the
  // maximum.
  card->lv = card->lv_max = card_lv;
  card->skill_lv = {0};
  card->passive = {proto::PassiveInfo{}};
  member->dravel->deck_data->setCardBattleData(BattleDefs::getCardTypeIndex(card_type), card);
  // The deck entry is written for any dravel; only a NULL_ one also has the card's id and level
  // remembered in the cache of its slot.
  if (member->dravel->user_data.dravel_type != DRAVEL_TYPE::NULL_) return;
  for (const Ptr<SummonsCacheData>& cache : m_summons_cachedatas) {
    if (cache && cache->member_type == member_type) {
      cache->card_cmd = {.card_id = card_id, .card_lv = card_lv};
    }
  }
}

void BattleParamMgr::setSphrBattleData(Member member_type, BATTLE5_SPHR_SLOT sphr_slot,
                                       int32_t sphr_id) {
  const Ptr<MemberData> member = getMemberData(member_type);
  // Only the slot and the member are checked. Unlike a buddy's id, a sphere id of 0 or less still
  // reaches the deck.
  if (sphr_slot == BATTLE5_SPHR_SLOT::NONE || !member || !member->dravel) return;
  auto sphere = makePtr<proto::SphrInfo>();
  sphere->sphrid = sphr_id;
  member->dravel->deck_data->setSphrBattleData(BattleDefs::getSphrSlotIndex(sphr_slot), sphere);
}

void BattleParamMgr::setBuddyBattleData(Member member_type, BATTLE5_BUDDY_TYPE buddy_type,
                                        int32_t buddy_id, int32_t buddy_lv) {
  const Ptr<MemberData> member = getMemberData(member_type);
  // An id of 0 or less changes nothing; it does not empty the slot.
  if (buddy_type == BATTLE5_BUDDY_TYPE::NONE || buddy_id <= 0 || !member || !member->dravel) {
    return;
  }
  auto buddy = makePtr<proto::BuddyInfo>();
  buddy->buddyid = buddy_id;
  buddy->lv = buddy_lv;
  member->dravel->deck_data->setBuddyBattleData(BattleDefs::getBuddyTypeIndex(buddy_type), buddy);
  // Follows the deck change, because the burst flag is worked out from the buddies the deck now
  // holds.
  updateBurst(*member);
}

void BattleParamMgr::updateBurst(MemberData& member) const {
  // The caller must have checked that the member has a dravel.
  MemberData::Dravel& dravel = *member.dravel;
  dravel.is_can_burst = dravel.deck_data->isSetBuddy();
  // Without a buddy the model row keeps its former value, so is_can_burst has to be read before
  // it.
  if (!dravel.is_can_burst) return;
  dravel.buddymodel_csvdata =
      BuddyChangeModelDataContainer::Instance()->GetCsvData(dravel.user_data.dravel_type);
}

void BattleParamMgr::savePrevDravelDeck() {
  if (!BattleDefs::isCanChangeDravel(false)) return;
  const Ptr<MemberData> player = getPlayerMemberData();
  if (player && player->dravel && player->dravel->hands_data) {
    // A clone, so that later changes to the live hand do not reach the saved one. When the change
    // of dravel is not allowed, an earlier save is left as it is.
    m_prev_user_hands_data = player->dravel->hands_data->clone();
  }
}

void BattleParamMgr::returnPrevDravelDeck() {
  // Takes the save out at once, so it serves for one return at most and is used up even if the
  // checks below stop the method.
  const Ptr<HandsData> saved = std::exchange(m_prev_user_hands_data, nullptr);
  const Ptr<MemberData> player = getPlayerMemberData();
  if (!saved || !player || !player->dravel || !player->dravel->hands_data) return;
  MemberData::Dravel& dravel = *player->dravel;
  std::array<Ptr<HandsData::HandSlot>, Const::BATTLE5_CARD_HAND_MAX> now{};
  for (int32_t i = 0; i < std::ssize(now); ++i) {
    // Copied before the live hand is replaced, because the values carried over below are read from
    // these slots.
    if (const auto slot = dravel.hands_data->getHandSlot(i)) now[i] = slot->clone();
  }
  dravel.hands_data = saved->clone();
  for (int32_t i = 0; i < std::ssize(now); ++i) {
    const auto restored = dravel.hands_data->getHandSlot(i);
    if (!restored || !now[i]) continue;
    const HandsData::HandSlot& current = *now[i];
    // The old cards come back, but the flags, costs, power and turns stay as they are now. A slot
    // saved at cost 3 that costs 2 by now returns with its old card at cost 2. Slots are paired by
    // position, not by card.
    restored->state.flags = current.state.flags;
    restored->hand.cost = current.hand.cost;
    restored->hand.cost_down = current.hand.cost_down;
    restored->hand.cost_up = current.hand.cost_up;
    restored->hand.power = current.hand.power;
    restored->hand.state.flags = current.hand.state.flags;
    restored->hand.state.turns = current.hand.state.turns;
  }
}

void BattleParamMgr::EnumerateUserMember(const Callback<void(Member)>& callback) {
  for (const Member type : kUsers) callback(type);
}

void BattleParamMgr::EnumerateCard(const Callback<void(BATTLE5_CARD_TYPE)>& callback) {
  // Steps through the enum by number, so CARD1 to CARD10 must keep consecutive values.
  for (int32_t card = toInt(BATTLE5_CARD_TYPE::CARD1); card <= toInt(BATTLE5_CARD_TYPE::CARD10);
       ++card) {
    callback(static_cast<BATTLE5_CARD_TYPE>(card));
  }
}

void BattleParamMgr::EnumerateSphere(const SphrSetData& sphr_set_data,
                                     const Callback<void(const SphrData&)>& callback) {
  // Every slot is passed on, whether or not it holds a sphere, so the callback has to cope with an
  // empty one.
  for (const SphrData& slot : sphr_set_data.slot) callback(slot);
}

void BattleParamMgr::GetSkillDataAllForSkillInfoPanel(
    const Callback<void(SkillData)>& callback) const {
  EnumerateUserMember([&](Member type) {
    const Ptr<MemberData> member = getMemberData(type);
    // Leaves only the lambda, so the walk goes on with the next user. The return for a missing
    // card below likewise skips just that card.
    if (!member || !member->dravel || !member->dravel->deck_data) return;
    const DeckData& deck = *member->dravel->deck_data;
    EnumerateCard([&](BATTLE5_CARD_TYPE card_type) {
      const auto card = deck.getCardBattleData(card_type);
      if (!card) return;
      // The order is fixed: the bonus skill comes before the normal skill of each card, and a
      // member's spheres follow after all of its cards.
      callback(card->data.bonus_skill);
      callback(card->data.normal_skill);
    });
    EnumerateSphere(deck.sphrset_data, [&](const SphrData& sphere) { callback(sphere.skill); });
  });
}

Ptr<MemberData> BattleParamMgr::initializeSummonsMemberData(Member member_type,
                                                            int32_t summons_id) {
  const Ref<SummonsDataContainer> summons = SummonsDataContainer::getInstance();
  // The card that calls the summons is looked up in the alchemist's deck, not in that of the slot
  // being filled.
  const Ptr<MemberData> alchemist = getMemberData(DRAVEL_TYPE::ALCHEMIST);
  const auto card = alchemist && alchemist->dravel && alchemist->dravel->deck_data
                        ? alchemist->dravel->deck_data->getCardBattleDataFromSummonsID(summons_id)
                        : nullptr;
  const auto cache = std::ranges::find_if(m_summons_cachedatas, [&](const auto& entry) {
    return entry && entry->member_type == member_type;
  });
  // If the row, the card or the slot's cache is missing, the slot comes back unchanged. A result
  // that is not null therefore does not prove that the summons was applied.
  if (!summons || !summons->getSummonsCsvData(summons_id) || !card ||
      cache == m_summons_cachedatas.end()) {
    return getMemberData(member_type);
  }
  (*cache)->summons_id = summons_id;
  (*cache)->card_id = card->data.cardid;
  const Ptr<MemberData> member = getMemberData(member_type);
  if (!member) return nullptr;
  // Lowered so that a slot whose previous occupant fell can fight again. The cache already holds
  // the new summons and card ids, as applyMemberData() fills the member from it.
  member->is_gameover = false;
  (*cache)->applyMemberData(*member);
  return member;
}

}  // namespace battle
