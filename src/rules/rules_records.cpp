/*
 * Fills the battle records of commanders, enemies, skills, cards, spheres and buddies from table
 * rows and from the messages that describe owned things. Control narrows step by step: a message
 * overload passes its id and level to an id overload, which looks up the row and passes it to the
 * row overload, where the fields are copied. Cards, spheres and buddies then load their skills by
 * id, and a skill loads its extends and their roles. Records are changed in place, so a field that
 * is skipped keeps its earlier value; start from a fresh record where that matters.
 */
#include "net/api/quest/pvp.h"
#include "net/api/raid/partners.h"
#include "net/api/records/card.h"
#include "rules/rules_defs.h"

namespace battle {

namespace {

// Gives each field the next of the rates, from the one after NULL's.
template <class... Fields>
void spread(std::span<const int32_t> rates, Fields&... fields) {
  // The iterator moves before each read, so entry 0 is skipped: rates of {0, 5, 7} give two fields
  // 5 and 7. The fold runs from left to right, which makes the order of the arguments the mapping.
  // The length is not checked, so `rates` must hold at least one entry more than there are fields.
  auto rate = rates.begin();
  ((fields = *++rate), ...);
}

// The fields stand in the order of the table's columns, and swapping two of them would silently
// swap two resistances. With entry 0 counted, the three lists need at least 10, 12 and 6 entries.
void setResistances(EnemyData& to, const EnemyLevelupCsvData& from) {
  spread(from.attr_rates, to.attr_rate_fire, to.attr_rate_ice, to.attr_rate_wind,
         to.attr_rate_light, to.attr_rate_dark, to.attr_rate_earth, to.attr_rate_thunder,
         to.attr_rate_water, to.attr_rate_neutral);
  spread(from.bad_statuss, to.bad_status_regist_rate_stan, to.bad_status_regist_rate_silence,
         to.bad_status_regist_rate_charm, to.bad_status_regist_rate_poison,
         to.bad_status_regist_rate_burn, to.bad_status_regist_rate_freeze,
         to.bad_status_regist_rate_bleed, to.bad_status_regist_rate_under_mine,
         to.bad_status_regist_rate_weakness, to.bad_status_regist_rate_electric,
         to.bad_status_regist_rate_card_trap_dot);
  spread(from.dot_cut_rates, to.dot_cut_rate_poison, to.dot_cut_rate_burn, to.dot_cut_rate_freeze,
         to.dot_cut_rate_bleed, to.dot_cut_rate_electric);
}

}  // namespace

void RulesDefs::setAvatar(UserData& user, int32_t costume_id, std::span<const int32_t> parts_ids) {
  user.costume_id = costume_id;
  // Copies no more than the shorter of the two holds: surplus parts are dropped, and after a short
  // list the remaining slots keep the parts they had.
  std::copy_n(parts_ids.begin(), std::min(parts_ids.size(), user.avatar_parts_id.size()),
              user.avatar_parts_id.begin());
}

void RulesDefs::cnvPartnerDeckInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                            const proto::PartnerDeckInfo& deck) {
  // Only this deck conversion stores a user id; the PvP one below leaves `userid` as it was.
  user.userid = deck.userid;
  setCommander(user, cost_initial, hold_max, deck, deck.hp);
  setAvatar(user, deck.avatar.costumeid, deck.avatar.avatar_partsids);
}

void RulesDefs::cnvPvpEnemyDeckInfo2UserData(UserData& user, int32_t cost_initial, int32_t hold_max,
                                             const proto::PvpEnemyDeckInfo& deck) {
  setCommander(user, cost_initial, hold_max, deck, deck.hp);
  setAvatar(user, deck.avatars.costumeid, deck.avatars.avatar_partsids);
}

void RulesDefs::cnvEnemyCsvData2EnemyData(EnemyData& enemy, const Row<EnemyCsvData>& row,
                                          const Row<EnemyLevelupCsvData>& levelup,
                                          const EnemyPartyCsvData::ENEMY& party) {
  // Both rows are needed. If either is absent nothing is written, not even the values from the
  // party entry.
  if (!row || !levelup) return;
  enemy.enemyid = row->id;
  enemy.tribalid = row->tribalid;
  // The enemy starts at full health. The party's `hp_rate` is only stored further down and does
  // not change these two values.
  enemy.hp = enemy.hp_max = row->hp;
  enemy.atkp = row->atkp;
  enemy.intp = row->intp;
  enemy.mndp = row->mndp;
  enemy.def = row->def;
  enemy.mdef = row->mdef;
  enemy.damage_down = row->damage_down;
  enemy.attr = row->attr;
  enemy.attr_fixed_fire = row->attr_fixed_fire;
  enemy.attr_fixed_ice = row->attr_fixed_ice;
  enemy.attr_fixed_wind = row->attr_fixed_wind;
  enemy.attr_fixed_light = row->attr_fixed_light;
  enemy.attr_fixed_dark = row->attr_fixed_dark;
  enemy.trance_gauge_limit = row->trance_gauge_limit;
  enemy.over_heat_gauge_limit = row->over_heat_gauge_limit;
  enemy.over_heat_turn = row->over_heat_turn;
  enemy.over_heat_turn_add_resist_rate = row->over_heat_turn_add_resist_rate;

  setResistances(enemy, *levelup);
  enemy.turn_action_num = levelup->turn_action_num;
  enemy.default_awake = levelup->default_awake;
  enemy.hp_rate = party.hp_rate;
  enemy.parent_idx = party.parent_idx;
}

void RulesDefs::cnvNpcAICsvData2NpcAIData(NpcAIData& npc, const Row<NpcAICsvData>& row) {
  if (!row) return;
  npc.npc_aiid = row->id;
  npc.enemy_type = row->enemy_type;
  npc.situation = row->situation;
  npc.situation_param = row->situation_param;
  npc.select_skill = row->select_skill;
  // `spread` passes over entry 0, so it is taken here by itself. The list therefore needs six
  // entries: this one and the five that follow.
  npc.priority_null = row->priority.front();
  spread(row->priority, npc.priority_mercenary, npc.priority_goldwarden, npc.priority_thief,
         npc.priority_singer, npc.priority_alchemist);
}

void RulesDefs::cnvSkillCsvData2SkillData(SkillData& skill, const Row<SkillCsvData>& row,
                                          int32_t lv) {
  if (!row) return;
  skill.lv = lv;
  SkillData::SkillBase& base = skill.skill_base;
  base.skillid = row->id;
  base.type = row->type;
  base.kind = row->kind;
  base.attr = row->attr;
  base.job_type = row->job_type;
  base.dravel_type = row->GetDravelType();
  base.physics_type = row->physics_type;
  base.cost = row->cost;
  base.priority_pve = row->priority_pve;
  base.priority_pvp = row->priority_pvp;
  base.hate_rate = row->hate_rate;
  base.target = row->target;
  base.timing = row->timing;
  base.hold = {row->hold.turn, row->hold.extend_order.order, row->hold.extend_order.order_params};
  // For a skill that does not target the hand, `card_target_param` is not touched, so a reused
  // record still holds the parameters of its previous skill.
  if (row->targetsHand()) {
    // The binding goes by position and must name each member of the order in its declared
    // sequence; a new or moved member there has to be followed here and in the line below.
    const auto& [num, attr, kind, cost_min, cost_max, group_ids] = row->target_hand_order;
    base.card_target_param = {num, attr, kind, cost_min, cost_max, group_ids};
  }
  for (int32_t i = 0; i < Const::SKILL_EXTEND_MAX; ++i) setSkillExtendData(base.extend[i], *row, i);
}

void RulesDefs::cnvSkillCsvData2SkillData(SkillData& skill, int32_t skill_id, int32_t lv) {
  // Written before the lookup because the row overload returns at once without a row. When there
  // is one, it sets both again, the id then coming from the row.
  skill.skill_base.skillid = skill_id;
  skill.lv = lv;
  cnvSkillCsvData2SkillData(skill, findSkill(skill_id), lv);
}

void RulesDefs::setSkillExtendData(SkillExtendData& extend, const SkillCsvData& row, int32_t idx) {
  const auto& entry = row.extends.at(idx);
  // An extend that the row does not have leaves its slot alone. An index outside the row's list is
  // an error raised by `at`, not a skipped entry.
  if (!entry) return;
  for (int32_t i = 0; i < Const::SKILL_EXTEND_ORDER_MAX; ++i) {
    const auto& [order, params] = entry->extend_orders[i];
    extend.extend_order[i] = {.order = order, .order_param = params};
  }
  extend.priority = entry->priority;
  extend.skill_value_role_no = entry->skill_value_role_no;
  extend.roleid = entry->roleid;

  // The extend refers to its roles by id, so they need a second lookup. If it finds nothing,
  // `roleid` and the orders are already set while the roles keep what they held.
  const auto roles = SkillDataContainer::Instance()->getSkillRoleCsvData(entry->roleid);
  if (!roles) return;
  for (int32_t i = 0; i < Const::SKILL_ROLE_MAX; ++i) setSkillRoleData(extend.role[i], *roles, i);
}

void RulesDefs::setSkillRoleData(SkillRoleData& role, const SkillRoleCsvData& row, int32_t idx) {
  const auto& entry = row.roles.at(idx);
  if (!entry) return;
  // Replaces the whole role, so a member not named in this list would go back to its default
  // instead of keeping its value.
  role = {.role = entry->role,
          .role_target = entry->role_target,
          .target_rule = {entry->target_rule.is_ignore_self, entry->target_rule.attr_bit},
          .role_param = entry->role_params,
          .deck_combo_rate_per_card = entry->deck_combo_rate_per_card,
          .hate_limit = entry->hate_limit,
          .pvp_rate = entry->pvp_rate,
          .is_role_value_up_use = entry->is_role_value_up_use};
}

void RulesDefs::cnvCardCsvData2CardData(CardData& card, const Row<CardCsvData>& row,
                                        int32_t card_lv, int32_t skill_lv, int32_t fame,
                                        int32_t love) {
  if (!row) return;
  card.cardid = row->id;
  card.lv = card_lv;
  card.fame = fame;
  card.love_rate = truncateToInt(row->getLovePer(love));
  card.rarity = RARITY(row->rarity);
  card.rarity_plus = RARITYPLUS(row->rarity_plus);
  // Both skills go through the id overload with the same level, so even a skill without a row gets
  // its id and level in the card.
  cnvSkillCsvData2SkillData(card.normal_skill, row->GetNormalSkillID(), skill_lv);
  cnvSkillCsvData2SkillData(card.bonus_skill, row->GetBonusSkillID(), skill_lv);
  setProfileData(card.profile, *row);
}

void RulesDefs::cnvCardCsvData2CardData(CardData& card, int32_t card_id, int32_t card_lv,
                                        int32_t skill_lv, int32_t fame, int32_t love) {
  // A null row leaves the card wholly unchanged, `cardid` included, unlike the skill overload that
  // takes an id. Check `cardid` to learn whether the card was filled.
  cnvCardCsvData2CardData(card, CardDataContainer::Instance()->getCardCsvData(card_id), card_lv,
                          skill_lv, fame, love);
}

void RulesDefs::cnvCardInfo2CardData(CardData& card, const Ptr<const proto::CardInfo>& info) {
  // A card's level serves as its skill level too: a card at level 30 gets both of its skills at
  // level 30.
  if (info) cnvCardCsvData2CardData(card, info->cardid, info->lv, info->lv, info->fame, info->love);
}

void RulesDefs::setProfileData(ProfileData& profile, const CardCsvData& row) {
  const CardCsvData::PROFILE& from = row.profile;
  // Filled by position, so the order must match the members of ProfileData. The replacement comes
  // after it because it works on the copied tags, turning the table's kNoGroup marker into 0.
  profile = {from.sex,    from.bust,   from.waist, from.hip,
             from.height, from.weight, from.hand,  from.group_ids};
  std::ranges::replace(profile.tagid, CardCsvData::PROFILE::kNoGroup, 0);
}

void RulesDefs::cnvCardInfo2SummonsData(SummonsData& summons,
                                        const Ptr<const proto::CardInfo>& info) {
  // Cleared first so that an early return leaves an id of 0. The other fields then still hold
  // their old values, so look at the id before using them.
  summons.summonsid = 0;
  if (!info || info->summons_param.empty()) return;
  const proto::SummonsParam& from = info->summons_param.front();
  const auto row = SummonsDataContainer::Instance()->getSummonsCsvData(from.summonsid);
  // Only the first entry of `summons_param` is used. The right side is built before the
  // assignment, so `summons.lv` passes its present value through and the level survives. Without a
  // table row the numbers are still taken, with the ability NONE.
  summons = {from.summonsid, from.hp,    from.atkp,
             from.intp,      from.mndp,  from.defp,
             from.mdefp,     summons.lv, row ? row->ability : SUMMONS_ABILITY::NONE};
}

void RulesDefs::cnvSphrCsvData2SphrData(SphrData& sphere, const Row<SphrCsvData>& row,
                                        int32_t skill_lv) {
  // The id is written before the test, so a missing row marks the sphere as empty with 0 while its
  // skills and other fields stay as they were.
  sphere.sphrid = row ? row->id : 0;
  if (!row) return;
  sphere.count = row->count;
  sphere.type = row->type;
  sphere.play_condition = {row->play_cond.cond, row->play_cond.param};
  cnvSkillCsvData2SkillData(sphere.skill, row->skill_id, skill_lv);
  cnvSkillCsvData2SkillData(sphere.call_skill, row->call_skill_id, skill_lv);
  // The row's passive skill is what the record calls its support skill.
  cnvSkillCsvData2SkillData(sphere.support_skill, row->passive_skill_id, skill_lv);
}

void RulesDefs::cnvSphrCsvData2SphrData(SphrData& sphere, int32_t sphr_id, int32_t skill_lv) {
  cnvSphrCsvData2SphrData(sphere, SphrContainer::Instance()->getData(sphr_id), skill_lv);
}

void RulesDefs::cnvSphrInfo2SphrData(SphrData& sphere, const Ptr<const proto::SphrInfo>& info) {
  sphere.sphrid = 0;
  // The level of the owned sphere becomes the level of its three skills.
  if (info) cnvSphrCsvData2SphrData(sphere, info->sphrid, info->lv);
}

void RulesDefs::cnvBuddyCsvData2BurstSkillData(BurstSkillData& burst,
                                               const BuddyCsvData::SKILL& entry, int32_t skill_lv) {
  // One level serves the burst skill and its call skill. `required_lv` is only recorded here; it
  // is not compared with the level, so a skill that is still locked is filled in as well.
  cnvSkillCsvData2SkillData(burst.skill, entry.skillid, skill_lv);
  cnvSkillCsvData2SkillData(burst.call_skill, entry.call_skillid, skill_lv);
  burst.gauge = entry.gauge_cost;
  burst.recharge_turn = entry.charge_turn;
  burst.required_lv = entry.release_lv;
}

void RulesDefs::cnvBuddyCsvData2BuddyData(BuddyData& buddy, const Row<BuddyCsvData>& row,
                                          int32_t lv) {
  // Unlike a sphere, a buddy without a row keeps its old id, so a reused record can still name the
  // previous buddy.
  if (!row) return;
  buddy.buddyid = row->id;
  buddy.lv = lv;
  // The buddy's level is passed on as the level of its burst skills and its passive skill. The
  // position in `skills` decides the slot, entry 0 going to `skill1`, and three entries are
  // expected.
  cnvBuddyCsvData2BurstSkillData(buddy.skill1, row->skill_id.skills[0], lv);
  cnvBuddyCsvData2BurstSkillData(buddy.skill2, row->skill_id.skills[1], lv);
  cnvBuddyCsvData2BurstSkillData(buddy.skill3, row->skill_id.skills[2], lv);
  cnvSkillCsvData2SkillData(buddy.passive_skill, row->GetPassiveSkillID(), lv);
}

void RulesDefs::cnvBuddyCsvData2BuddyData(BuddyData& buddy, int32_t buddy_id, int32_t lv) {
  cnvBuddyCsvData2BuddyData(buddy, BuddyDataContainer::Instance()->getBuddyCsvData(buddy_id), lv);
}

void RulesDefs::cnvBuddyInfo2BuddyData(BuddyData& buddy, const Ptr<const proto::BuddyInfo>& info) {
  if (info) cnvBuddyCsvData2BuddyData(buddy, info->buddyid, info->lv);
}

}  // namespace battle
