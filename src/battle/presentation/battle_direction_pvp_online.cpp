/*
 * Overrides the replay presentation where a live battle gets its data from the arena room. At the
 * start it loads the start script, fills in both players' values from the session, arena and room
 * managers, and only then starts it. During the choice, an opposing member's play or plan goes
 * straight onto its panel, while the player's own plays take the inherited path. A missing manager
 * or record gives an empty name or a zero.
 */
#include "battle/presentation/battle_direction_pvp_online.h"

#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "shared/masterdata/pvp_rank_table.h"

REGISTER_COMPONENT(battle::BattleDirectionPvPOnline);

namespace battle {

std::string BattleDirectionPvPOnline::getEnemyName() const {
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  // The nullopt branch makes this expression a temporary optional, which the const reference keeps
  // alive to the end of the function.
  const auto& opponent = arena_room ? arena_room->getEnemyRoomMemberInfo() : std::nullopt;
  return opponent ? opponent->name : std::string();
}

// Placed, not played: the enemy set shows the placed cards when the attack begins.
void BattleDirectionPvPOnline::popActionDirectCardPlay(
    BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card, BATTLE5_SPHR_SLOT sphr_slot,
    int32_t handslotstate_flags, int32_t state_flags, Ptr<ScriptorBase>& scriptor) {
  if (!BattleDefs::isEnemyMember(member)) {
    return BattleDirectionPvP::popActionDirectCardPlay(member, card, sphr_slot, handslotstate_flags,
                                                       state_flags, scriptor);
  }
  // This path bypasses the base method, so the play has to be logged here. The scriptor argument
  // stays as the caller passed it.
  logCardPlay(member);
  placeEnemyCard(member, card, sphr_slot, CardStaging::PLACE_ONLY);
}

// The player's own plans show in the hand.
void BattleDirectionPvPOnline::popActionDirectCardPlayPlan(BATTLE5_MEMBER_TYPE member,
                                                           BATTLE5_CARD_TYPE card,
                                                           BATTLE5_SPHR_SLOT sphr_slot, int32_t,
                                                           int32_t) {
  if (BattleDefs::isEnemyMember(member)) {
    placeEnemyCard(member, card, sphr_slot, CardStaging::PLACE_ONLY);
  }
}

void BattleDirectionPvPOnline::notifyBattleStartEnd() {
  const Ptr<BattleScriptor> start = loadStartScriptor();
  // Without a script there is nothing to fill in, and loadStartScriptor has already dealt with the
  // start being over.
  if (!start) return;
  using staging_values::setInt;
  using staging_values::setText;
  ScriptorBase& scriptor = *start;
  const Ref<GameMgr> game = GameMgr::getInstance();
  setText(scriptor, DIRECT_PLAYER_NAME,
          game && game->user_info() ? game->user_info()->name : std::string());
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // The player's rank is looked up from the arena points, whereas the opponent's is passed on as a
  // number: a pvp_rank of 7 reaches the script as 7.
  const auto rank = arena ? PvPRankContainer::Instance()->getRankDataByTotalPoint(
                                arena->mp_pvp_show_data().pvp_point)
                          : nullptr;
  setInt(scriptor, DIRECT_PLAYER_RANK_NAME, rank ? rank->rank : 0);
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const auto self = params ? params->getMemberData(BattleDefs::getPlayerMemberType()) : nullptr;
  // Zero stands for no commander, when either the member data or its dravel is null.
  setInt(scriptor, DIRECT_PLAYER_DRAVEL_NAME,
         self && self->dravel ? toInt(DRAVEL_TYPE(self->dravel->user_data.dravel_type)) : 0);
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  const auto& opponent = arena_room ? arena_room->getEnemyRoomMemberInfo() : std::nullopt;
  setText(scriptor, DIRECT_ENEMY_NAME, getEnemyName());
  setInt(scriptor, DIRECT_ENEMY_RANK_NAME, opponent ? opponent->pvp_rank : 0);
  setInt(scriptor, DIRECT_ENEMY_DRAVEL_NAME, opponent ? opponent->dravel_type : 0);
  // Started last, so that every value is set before the script can read it.
  startDirect(start);
}

}  // namespace battle
