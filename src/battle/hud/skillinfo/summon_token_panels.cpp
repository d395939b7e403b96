/*
 * Fills two panels from the current battle state: one explains a token, the other a summon with
 * its parameters below the explanation. Both go from the member type to its dravel, look up the
 * data there, clear the panel and pass the skill on for its text. If the lookup fails before the
 * clear, the panel keeps its earlier content. When positioned, each leaves its shift in
 * SkillInfoPanelMgr for another panel to follow.
 */
#include "battle/hud/skillinfo/summon_token_panels.h"

#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "cards/rules/card_utility.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::battle::TokenSkillInfoPanel);
REGISTER_COMPONENT(ui::battle::SummonSkillInfoPanel);

namespace ui::battle {

namespace {

namespace bt = ::battle;

// Returns a member only if its dravel exists too, so callers follow member->dravel without another
// check.
Ptr<bt::MemberData> memberOf(BATTLE5_MEMBER_TYPE member_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  return member && member->dravel ? member : nullptr;
}

}  // namespace

// Tokens.

void TokenSkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                              BATTLE5_SPHR_SLOT sphr_slot) {
  const auto member = memberOf(member_type);
  const auto& field = member ? member->dravel->territory_data : nullptr;
  const auto token = field ? field->getToken(card_type, sphr_slot) : nullptr;
  if (token) _set(token->skill_id, token->skill_lv);
}

void TokenSkillInfoPanel::_set(int32_t skill_id, int32_t skill_lv) {
  // Cleared before the lookup, so that an unknown skill id does not leave the previous token's
  // text.
  clear();
  if (const auto skill = _getSkillCsvData(skill_id)) _setExplan(skill, skill_lv);
}

Ptr<const SkillCsvData> TokenSkillInfoPanel::_getSkillCsvData(int32_t skill_id) const {
  const auto skills = SkillDataContainer::getInstance();
  return skills ? skills->getSkillCsvData(skill_id) : nullptr;
}

void TokenSkillInfoPanel::_positionAdustment() {
  if (!m_bg) return;
  const Vec3 shift = keepInScreen(m_bg->localScale());
  if (const auto mgr = SkillInfoPanelMgr::getInstance()) mgr->set_reviseSkillInfo(shift);
}

// Summons.

void SummonSkillInfoPanel::onCreate() {
  SkillInfoPanelBase::onCreate();
  // The offset that ties the parameter group to the background's lower edge. With a base height of
  // 100 and the group at y -90 it is 10. The base onCreate() runs first because the sum reads
  // m_bg_base_h from the base class.
  m_param_grp_interval = m_bg_base_h + m_param_grp.base_obj->localPosition().y;
}

void SummonSkillInfoPanel::clear() {
  m_cardname_lbl->set_text("");
  if (m_skilltype_lbl) m_skilltype_lbl->set_text("");
  SkillInfoPanelBase::clear();
}

void SummonSkillInfoPanel::set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type) {
  const auto member = memberOf(member_type);
  // deck_data needs its own check, as memberOf() vouches for the dravel only.
  if (!member || card_type == BATTLE5_CARD_TYPE::NONE || !member->dravel->deck_data) return;
  const auto card = member->dravel->deck_data->getCardBattleData(card_type);
  if (card) _set(card->data, member->dravel->user_data.dravel_type);
}

void SummonSkillInfoPanel::_set(const bt::CardData& card_data, DRAVEL_TYPE) {
  clear();
  const auto cards = CardDataContainer::getInstance();
  const auto row = cards ? cards->getCardCsvData(card_data.cardid) : nullptr;
  if (!row) return;
  m_cardname_lbl->set_text(row->name);
  const auto skill = CardUtility::GetSummonUseSkillCsvData(row);
  if (skill) _setExplan(skill, card_data.lv);
  if (m_skilltype_lbl && skill) {
    m_skilltype_lbl->set_text(StrTable::format(
        StrTable::BATTLE, 0, 400, StrTable::getString(StrTable::COMMON, 1002, toInt(skill->kind)),
        StrTable::getString(StrTable::COMMON, 1000, toInt(skill->attr))));
  }
  const CardUtility::Params params = CardUtility::GetCardParam(
      row, card_data.lv, 0, 0, CardUtility::Use::Plain, CardUtility::GET_CARD_PARAM_TYPE::SUMMONS);
  // The labels are matched to the parameters by index, so this order has to follow the one
  // GetCardParam() returns.
  const std::array<Ref<Label>, 4> labels{m_param_grp.hp_lbl, m_param_grp.damage_lbl,
                                         m_param_grp.def_lbl, m_param_grp.mdef_lbl};
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->set_text(fmt::format("{}", params[i]));
  const CardUtility::SUMMON_DAMAGE_TYPE damage = CardUtility::GetSummonParamDamageType(row);
  // At most one of the two icons is on; a damage type other than ATK and INT turns both off.
  m_param_grp.atk_sprite->set_enabled(damage == CardUtility::SUMMON_DAMAGE_TYPE::ATK);
  m_param_grp.int_sprite->set_enabled(damage == CardUtility::SUMMON_DAMAGE_TYPE::INT);
}

void SummonSkillInfoPanel::_setExplan(const std::string& explan) {
  m_skillexplan_lbl->set_text(explan);
  int32_t lines = 0;
  const float extra = explanHeight(lines);
  // Height and group position are computed from the base values, not from the current ones, so
  // refills do not add up. With base 100, interval 10 and 40 extra, the background becomes 140
  // high and the group moves from -90 to 10 - 140 = -130, down by the same 40.
  setHeight(m_bg, m_bg_base_h + extra);
  const Vec3 at = m_param_grp.base_obj->localPosition();
  m_param_grp.base_obj->set_localPosition(
      {at.x, m_param_grp_interval - (m_bg_base_h + extra), at.z});
  m_revise_pos = {0, extra + m_param_grp.bg->localScale().y + m_param_grp_interval, 0};
}

void SummonSkillInfoPanel::_positionAdustment() {
  if (!m_bg) return;
  Vec3 size = m_bg->localScale();
  // The group hangs below the background, so its height counts too: 140 and 60 make a rectangle of
  // 200 to keep on screen.
  size.y += m_param_grp.bg->localScale().y;
  const Vec3 shift = keepInScreen(size);
  if (const auto mgr = SkillInfoPanelMgr::getInstance()) mgr->set_reviseSkillInfo(shift);
}

}  // namespace ui::battle
