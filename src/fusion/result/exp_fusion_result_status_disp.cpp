/*
 * Shows what a fusion did to a card, from its records before and after. One display gives the
 * growth, the levels and the skill texts, and leans on the gear display's base for the gauge, the
 * level marks and the colouring of changed numbers. The other sets the parameters of both records
 * side by side and can then turn to those of the card's summon. That turn is given no records:
 * `SetBonusStatus` keeps copies of both, so it has to run before `ChangeSummonStatus`, which
 * otherwise does nothing.
 */
#include "fusion/result/exp_fusion_result_status_disp.h"

#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "fusion/rules/fusion_calculator.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(fusion::ExpFusionResultStatusDisp);
REGISTER_COMPONENT(fusion::ExpFusionResultStatusBonusDisp);

namespace fusion {
namespace {

Ptr<const SkillCsvData> playerSkill(int32_t id) {
  return id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

void setText(const Ref<Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

void show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

void setNumber(const Ref<ui::common::NumberTipSpriteLong>& number, int32_t value) {
  if (number) number->set_paramNum(value);
}

// A sprite family told apart by the end of its name.
std::string withoutEnd(const std::string& name, size_t count) {
  // A name shorter than the ending gives an empty string; without the test the subtraction would
  // wrap round to a huge count and `substr` would return the whole name.
  return name.substr(0, name.size() >= count ? name.size() - count : 0);
}

}  // namespace

void ExpFusionResultStatusDisp::SetCardInfo(const proto::CardInfo& old_info,
                                            const proto::CardInfo& new_info) {
  SetupGrowth(old_info, new_info);
  SetupLevel(old_info, new_info);
  SetupSkill(old_info, new_info);
}

void ExpFusionResultStatusDisp::SetupGrowth(const proto::CardInfo& old_info,
                                            const proto::CardInfo& new_info) {
  showGrowth(FusionCalculator::CalcGrowthRate(makePtr<proto::CardInfo>(old_info),
                                              makePtr<proto::CardInfo>(new_info)),
             new_info.now_lv_exp, new_info.next_lv_exp);
}

void ExpFusionResultStatusDisp::SetupLevel(const proto::CardInfo& old_info,
                                           const proto::CardInfo& new_info) {
  // Unlike a sphere's or a buddy's, a card's maximum comes with its record, so no row is needed
  // and each level is measured against the maximum of its own record.
  showLevel(old_info.lv, old_info.lv_max, new_info.lv, new_info.lv_max);
}

void ExpFusionResultStatusDisp::SetupSkill(const proto::CardInfo& old_info,
                                           const proto::CardInfo& new_info) {
  const auto row = cardRow(old_info.cardid);
  // With no row to name the skills, the sprite and the labels are left untouched.
  if (!row) return;
  if (skillLabelSprite) {
    const DRAVEL_TYPE type = row->GetDravelType();
    // The types `NULL_` and `ALCHEMIST` take the ending 03, the others 02. The two digits replace
    // the last two characters of the present name, so filling the window again does not lengthen
    // it: a name ending in 02 simply comes to end in 03.
    const int32_t ending = type != DRAVEL_TYPE::NULL_ && type != DRAVEL_TYPE::ALCHEMIST ? 2 : 3;
    skillLabelSprite->set_spriteName(
        formatText("{0}{1:d2}", withoutEnd(skillLabelSprite->spriteName(), 2), ending));
  }
  setText(normalSkillDescriptLabel,
          skillComparisonText<ExpFusionResultStatusDisp>(playerSkill(row->GetNormalSkillID()),
                                                         old_info.lv, new_info.lv));
  const auto bonus = playerSkill(row->GetBonusSkillID());
  if (!bonus) {
    setText(bonusSkillDescriptLabel, StrTable::getString(StrTable::CARD_INFO, 0, 0));
    // A window filled again must not offer the summon page of the card before.
    setText(summonSkillDescriptLabel, "");
    return;
  }
  setText(bonusSkillDescriptLabel,
          skillComparisonText<ExpFusionResultStatusDisp>(bonus, old_info.lv, new_info.lv));
  // Reached only by a card that has a bonus skill. Without a summon skill the label is emptied
  // instead of showing the text for no skill.
  const auto summon = CardUtility::GetSummonUseSkillCsvData(row);
  setText(summonSkillDescriptLabel,
          summon ? skillComparisonText<ExpFusionResultStatusDisp>(summon, old_info.lv, new_info.lv)
                 : "");
}

// The label of the page ends in nothing for a card, in 2 for an alchemist's card and in 3 on the
// summon page; a window filled again starts from the plain one.
void ExpFusionResultStatusBonusDisp::SetBonusStatus(const proto::CardInfo& old_info,
                                                    const proto::CardInfo& new_info) {
  // The template's own name, taken before any page has changed its ending.
  if (m_label_name.empty() && bonusParamLabelSprite) {
    m_label_name = bonusParamLabelSprite->spriteName();
  }
  // Brings back the first page, as the display may have been left on the summon page.
  show(m_bonus_param_grp.group, true);
  show(m_summon_param_grp.group, false);
  // `ChangeSummonStatus` reads these copies later, so the caller's records need not outlive this
  // call.
  m_old_info = old_info;
  m_new_info = new_info;
  const auto row = cardRow(new_info.cardid);
  // Both records must hold alchemist parameters, because `front()` of an empty vector is
  // undefined. A card that fails one of these tests shows its ordinary parameters.
  const bool is_alchemist = row && row->for_alchemist() && !old_info.alchemist_param.empty() &&
                            !new_info.alchemist_param.empty();
  if (bonusParamLabelSprite) {
    bonusParamLabelSprite->set_spriteName(is_alchemist ? formatText("{0}{1}", m_label_name, 2)
                                                       : m_label_name);
  }
  // The arguments are generic because a card and its alchemist entry are separate types that share
  // these field names.
  const auto put = [&](const auto& before, const auto& after) {
    const FUSION_BONUS_PARAM_GROUP& grp = m_bonus_param_grp;
    setNumber(grp.oldHPNumber, before.hp);
    setNumber(grp.newHPNumber, after.hp);
    setNumber(grp.oldAtkNumber, before.atkp);
    setNumber(grp.newAtkNumber, after.atkp);
    setNumber(grp.oldIntNumber, before.intp);
    setNumber(grp.newIntNumber, after.intp);
    setNumber(grp.oldMndNumber, before.mndp);
    setNumber(grp.newMndNumber, after.mndp);
  };
  if (is_alchemist) {
    put(old_info.alchemist_param.front(), new_info.alchemist_param.front());
  } else {
    put(old_info, new_info);
  }
}

// A card without a summon shows nothing here, and its page is not offered.
void ExpFusionResultStatusBonusDisp::ChangeSummonStatus() {
  // Until `SetBonusStatus` has run, both copies are empty; the tests go from left to right, so
  // neither is read then. On this return the page stays as it was.
  if (!m_old_info || !m_new_info || m_old_info->summons_param.empty() ||
      m_new_info->summons_param.empty()) {
    return;
  }
  show(m_bonus_param_grp.group, false);
  show(m_summon_param_grp.group, true);
  if (bonusParamLabelSprite) {
    bonusParamLabelSprite->set_spriteName(
        formatText("{0}{1}", withoutEnd(bonusParamLabelSprite->spriteName(), 1), 3));
  }
  const proto::SummonsParam& before = m_old_info->summons_param.front();
  const proto::SummonsParam& after = m_new_info->summons_param.front();
  const FUSION_SUMMON_PARAM_GROUP& grp = m_summon_param_grp;
  setNumber(grp.oldHPNumber, before.hp);
  setNumber(grp.newHPNumber, after.hp);
  // The new record decides which of the two parameters is shown, for the old number as well, so
  // that both numbers tell of the same one. The test is strict: 300 against 300 shows the `intp`
  // side.
  const bool is_attack = after.atkp > after.intp;
  show(grp.atkObj, is_attack);
  show(grp.intObj, !is_attack);
  if (is_attack) {
    setNumber(grp.oldAtkNumber, before.atkp);
    setNumber(grp.newAtkNumber, after.atkp);
  } else {
    setNumber(grp.oldIntNumber, before.intp);
    setNumber(grp.newIntNumber, after.intp);
  }
  setNumber(grp.oldDefNumber, before.defp);
  setNumber(grp.newDefNumber, after.defp);
  setNumber(grp.oldMdefNumber, before.mdefp);
  setNumber(grp.newMdefNumber, after.mdefp);
}

}  // namespace fusion
