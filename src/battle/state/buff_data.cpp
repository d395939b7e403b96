/*
 * Keeps a battle member's buffs in one list per list type, and the buffs of a deck's cards in one
 * flat list. setBuff splits a parameter flag into single-bit entries, so matching and the icon
 * lookup work on one battle parameter at a time. getCondList turns entries into condition icons
 * through the icon table, while card buffs are judged by the roles that the skill table gives
 * their skills.
 */
#include "battle/state/buff_data.h"

#include "shared/masterdata/skill_table.h"

namespace battle {

namespace {

constexpr int32_t kParamBits = 7;

bool startsWithFirstParam(BATTLE_BUFF buff) {
  using B = BATTLE_BUFF;
  switch (buff) {
    case B::DAMAGE_BOOST_COUNT:
    case B::ATK_UP_BOOST_COUNT:
    case B::DEF_UP_BOOST_COUNT:
    case B::ATK_BREAK_BOOST_COUNT:
    case B::GUARD_BREAK_BOOST_COUNT:
    case B::HEAL_BOOST_COUNT:
    case B::CRITICAL_BOOST_COUNT:
    case B::GUTS:
    case B::PHYSICS_DAMAGE_BOOST_COUNT:
    case B::MAGIC_DAMAGE_BOOST_COUNT: return true;
    default: return false;
  }
}

}  // namespace

// The count comes from the parameters: the first one for the kinds in startsWithFirstParam, the
// second for ATTACK_BARRIER, otherwise -1. With {3, 5, 0, 0} a GUTS buff starts at 3 and an
// ATTACK_BARRIER at 5. Null parameters leave buff_params as it was.
void BuffData::Buff::set(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params) {
  battle_buff = buff;
  param_flag = param;
  attr_flag = attr;
  count = -1;
  if (!params) return;
  buff_params = *params;
  if (startsWithFirstParam(buff)) count = buff_params[0];
  if (buff == BATTLE_BUFF::ATTACK_BARRIER) count = buff_params[1];
}

void BuffData::Buff::set(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params,
                         int32_t count_) {
  set(buff, param, attr, params);
  count = count_;
}

bool BuffData::Buff::isEqual(BATTLE_BUFF buff, int32_t param, int32_t attr, const Params* params,
                             bool ignore_params) const {
  if (battle_buff != buff || param_flag != param || attr_flag != attr) return false;
  if (ignore_params) return true;
  if (!params) return false;
  for (size_t i = 0; i < buff_params.size(); ++i) {
    const int32_t mine = buff_params[i], theirs = (*params)[i];
    // A -1 on either side matches, so {10, -1, 0, 0} equals {10, 4, 0, 0} but not {11, 4, 0, 0}.
    if (mine != theirs && mine != -1 && theirs != -1) return false;
  }
  return true;
}

int32_t BuffData::Buff::convBtlBuff2Cond() const {
  const auto icons = BuffIconDataContainer::getInstance();
  if (!icons || !icons->initialized()) return -1;
  const auto row = icons->getBuffIconCsvData(battle_buff, param_flag, attr_flag, buff_params);
  return row ? row->icon_id : -1;
}

void BuffData::clear() {
  for (BuffList& list : buff_lists) list.clear();
}

BuffData::BuffList* BuffData::getBuffList(BATTLE5_BUFFLIST_TYPE type) {
  // A negative type turns into a huge unsigned index, so the one comparison below turns away both
  // ends of the range.
  const auto index = static_cast<size_t>(toInt(type));
  return index < buff_lists.size() ? &buff_lists[index] : nullptr;
}

const BuffData::BuffList* BuffData::getBuffList(BATTLE5_BUFFLIST_TYPE type) const {
  return const_cast<BuffData*>(this)->getBuffList(type);
}

void BuffData::setBuff(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param, int32_t attr,
                       const Params* params, bool add) {
  BuffList* list = getBuffList(type);
  if (!list) return;
  if (!add) {
    std::erase_if(*list,
                  [&](const Buff& entry) { return entry.isEqual(buff, param, attr, {}, true); });
    return;
  }
  const auto append = [&](int32_t flag) {
    Buff& entry = list->emplace_back();
    entry.set(buff, flag, attr, params);
  };
  // A flag of 0 has no bit for the loop to find, yet still needs one entry. A flag of 5 gives two
  // entries, 1 and 4, and bits from kParamBits up are dropped.
  if (param == 0) return append(0);
  for (int32_t bit = 0; bit < kParamBits; ++bit) {
    if (param & (1 << bit)) append(1 << bit);
  }
}

void BuffData::setBuffCount(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff, int32_t param,
                            int32_t attr, const Params* params, int32_t count) {
  BuffList* list = getBuffList(type);
  if (!list) return;
  for (Buff& entry : *list) {
    if (entry.isEqual(buff, param, attr, params, true)) entry.count = count;
  }
}

void BuffData::setAllBuff(const BuffData& other) { buff_lists = other.buff_lists; }

std::vector<BuffData::Cond> BuffData::getCondList() const {
  std::vector<Cond> result;
  for (const BATTLE5_BUFFLIST_TYPE type : COND_BUFFLIST_TYPES) {
    for (const Buff& entry : *getBuffList(type)) {
      const int32_t icon = entry.convBtlBuff2Cond();
      if (icon == -1) continue;
      const auto id = static_cast<uint32_t>(icon);
      // Finding the first id that is not smaller keeps the result sorted and shows a repeat at
      // once: icons 7, 3, 7 give 3, 7, and the 7 keeps the count of its first buff.
      const auto at = std::ranges::find_if(result, [&](const Cond& c) { return c.cond >= id; });
      if (at != result.end() && at->cond == id) continue;
      result.insert(at, Cond{id, entry.count});
    }
  }
  return result;
}

bool BuffData::isBuff(BATTLE5_BUFFLIST_TYPE type, BATTLE_BUFF buff) const {
  const BuffList* list = getBuffList(type);
  return list && std::ranges::any_of(*list, [&](const Buff& b) { return b.battle_buff == buff; });
}

void CardBuffData::SetCardBuff(BATTLE5_CARD_TYPE card_type, int32_t skill_id, int32_t unique_id) {
  buffList.push_back({card_type, skill_id, unique_id});
}

// Goes from the skill's extends to their role rows and looks for the role there. Missing tables or
// rows count as not having it, so CostUpDownCheck takes a skill without a row for one that changes
// no cost.
bool CardBuffData::CheckSkillRole(int32_t skill_id, SKILL_ROLE role) {
  const auto skills = SkillDataContainer::getInstance();
  if (!skills) return false;
  const auto row = skills->getPlayerSkillCsvData(skill_id);
  if (!row) return false;
  for (const auto& extend : row->extends) {
    if (!extend) continue;
    const auto role_row = skills->getPlayerSkillRoleCsvData(extend->roleid);
    if (!role_row) continue;
    for (const auto& entry : role_row->roles) {
      if (entry && entry->role == role) return true;
    }
  }
  return false;
}

bool CardBuffData::CostUpDownCheck(BATTLE5_CARD_TYPE card_type) const {
  return std::ranges::any_of(buffList, [&](const CardBuff& buff) {
    return buff.cardType == card_type &&
           !CheckSkillRole(buff.skillId, SKILL_ROLE::NEED_COST_DOWN_BURST) &&
           !CheckSkillRole(buff.skillId, SKILL_ROLE::NEED_COST_UP);
  });
}

std::vector<CardBuffData::CardBuff> CardBuffData::SearchSkillRole(const std::vector<CardBuff>& list,
                                                                  BATTLE5_CARD_TYPE card_type) {
  std::vector<CardBuff> found;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].cardType != card_type) continue;
    // Compared with the last entry kept, not the last one in the list, so other cards' buffs in
    // between do not end a run: skills 5, 5, 7, 5 of one card give 5, 7, 5.
    if (!found.empty() && found.back().skillId == list[i].skillId) continue;
    found.push_back(list[i]);
  }
  return found;
}

}  // namespace battle
