#include "fusion/result/exp_fusion_result_gear_disp.h"

#include "fusion/result/text_processor.h"
#include "fusion/rules/fusion_calculator.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/icons/small_icons.h"

REGISTER_COMPONENT(fusion::ExpFusionResultGearStatusDisp);
REGISTER_COMPONENT(fusion::ExpFusionResultSphereStatusDisp);
REGISTER_COMPONENT(fusion::ExpFusionResultBuddyStatusDisp);
REGISTER_COMPONENT(fusion::ExpFusionResultBuddySkillDisp);

namespace fusion {
namespace {

Ptr<const SkillCsvData> playerSkill(int32_t id) {
  return id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

// The numbers come from the rules bridge, which the status windows start when none runs.
std::string explanationAt(const Ptr<const SkillCsvData>& skill, int32_t level) {
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  return rules ? rules->GetSkillInfo2Explan(skill->explan(), skill, level) : skill->explan();
}

void setText(const Ref<Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

void show(const Ref<ui::common::NumberTipSpriteLong>& number, bool is_shown) {
  if (number) number->object()->setActive(is_shown);
}

void show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

}  // namespace

std::string skillComparisonText(const Ptr<const SkillCsvData>& skill, int32_t old_level,
                                int32_t new_level) {
  if (!skill) return StrTable::getString(StrTable::CARD_INFO, 0, 0);
  const std::string before = explanationAt(skill, old_level);
  const std::string after = explanationAt(skill, new_level);
  return ParamUpColorChange(TextProcessor::NumbersExtraction(before),
                            TextProcessor::NumbersExtraction(after), after);
}

void ExpFusionResultGearStatusDisp::SetupGrowth(int32_t growth, int32_t now_lv_exp,
                                                int32_t next_lv_exp) {
  if (growthRateNumber) growthRateNumber->set_paramNum(growth);
  if (!expBarSprite) return;
  const int32_t span = now_lv_exp + next_lv_exp;
  // A level with no experience to gather is full.
  expBarSprite->setRange(0, 1);
  expBarSprite->setValue(span == 0 ? 1.0f
                                   : static_cast<float>(now_lv_exp) / static_cast<float>(span));
}

void ExpFusionResultGearStatusDisp::SetupLevel(int32_t old_level, int32_t old_max,
                                               int32_t new_level, int32_t new_max) {
  for (const auto& number : {oldLevelNumber, newLevelNumber, notUpLevelNumber}) show(number, false);
  show(oldMaxLevelObject, false);
  show(newMaxLevelObject, false);
  if (oldLevelNumber) oldLevelNumber->set_paramNum(old_level);
  if (newLevelNumber) newLevelNumber->set_paramNum(new_level);
  if (notUpLevelNumber) notUpLevelNumber->set_paramNum(new_level);
  std::string_view arrow = "Fusion_Arrow_Disp_01";
  if (old_level >= old_max) {
    show(oldMaxLevelObject, true);
    show(newMaxLevelObject, true);
    arrow = "Fusion_Arrow_Disp_00";
  } else if (new_level >= new_max) {
    show(oldLevelNumber, true);
    show(newMaxLevelObject, true);
  } else if (new_level == old_level) {
    show(oldLevelNumber, true);
    show(notUpLevelNumber, true);
    arrow = "Fusion_Arrow_Disp_00";
  } else {
    show(oldLevelNumber, true);
    show(newLevelNumber, true);
  }
  if (levelArrowAnimation) levelArrowAnimation->play(arrow);
}

void ExpFusionResultSphereStatusDisp::SetSphereInfo(const proto::SphrInfo& old_info,
                                                    const proto::SphrInfo& new_info) {
  SetupGrowth(FusionCalculator::CalcGrowthRate(makePtr<proto::SphrInfo>(old_info),
                                               makePtr<proto::SphrInfo>(new_info)),
              new_info.now_lv_exp, new_info.next_lv_exp);
  const SphrContainer& spheres = *SphrContainer::Instance();
  const auto old_row = spheres.getData(old_info.sphrid);
  const auto row = spheres.getData(new_info.sphrid);
  SetupLevel(old_info.lv, old_row ? old_row->max_level : old_info.lv, new_info.lv,
             row ? row->max_level : new_info.lv);
  if (!row) {
    // A sphere without its row has no skills to tell.
    const std::string none = StrTable::getString(StrTable::CARD_INFO, 0, 0);
    setText(normalSkillDescriptLabel, none);
    setText(bonusSkillDescriptLabel, none);
    setText(conditionSkillDescriptLabel, "");
    return;
  }
  setText(normalSkillDescriptLabel,
          skillComparisonText(playerSkill(row->skill_id), old_info.lv, new_info.lv));
  setText(bonusSkillDescriptLabel,
          skillComparisonText(playerSkill(row->passive_skill_id), old_info.lv, new_info.lv));
  setText(conditionSkillDescriptLabel,
          row->getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
}

void ExpFusionResultBuddyStatusDisp::SetBuddyInfo(const proto::BuddyInfo& old_info,
                                                  const proto::BuddyInfo& new_info) {
  SetupGrowth(FusionCalculator::CalcGrowthRate(makePtr<proto::BuddyInfo>(old_info),
                                               makePtr<proto::BuddyInfo>(new_info)),
              new_info.now_lv_exp, new_info.next_lv_exp);
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto old_row = buddies.getBuddyCsvData(old_info.buddyid);
  const auto row = buddies.getBuddyCsvData(new_info.buddyid);
  SetupLevel(old_info.lv, old_row ? old_row->lv_max : old_info.lv, new_info.lv,
             row ? row->lv_max : new_info.lv);
  setText(skillExplanationLabel,
          skillComparisonText(row ? playerSkill(row->GetPassiveSkillID()) : nullptr, old_info.lv,
                              new_info.lv));
}

void ExpFusionResultBuddySkillDisp::SetBuddyInfo(const proto::BuddyInfo& old_info,
                                                 const proto::BuddyInfo& new_info) {
  SetupSkill(old_info, new_info);
}

void ExpFusionResultBuddySkillDisp::SetupSkill(const proto::BuddyInfo& old_info,
                                               const proto::BuddyInfo& new_info) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto row = buddies.getBuddyCsvData(new_info.buddyid);
  const auto at = [](const auto& list, size_t i) { return i < list.size() ? list[i] : nullptr; };
  for (size_t i = 0; i < skillNameLabel.size(); ++i) {
    const int32_t slot = static_cast<int32_t>(i);
    // A buddy without its row has no skill in any slot.
    const BuddyCsvData::SKILL skill = row ? buddies.GetSkill(*row, slot) : BuddyCsvData::SKILL{};
    const Ptr<const SkillCsvData> skill_row = playerSkill(skill.skillid);
    const Ref<Label> name = at(skillNameLabel, i);
    const Ref<Label> text = at(skillExplanationLabel, i);
    const Ref<ui::common::BurstSkillImage> icon = at(skillIcon, i);
    if (!skill_row) {
      const std::string none = StrTable::getString(StrTable::CARD_INFO, 0, 0);
      setText(name, none);
      setText(text, none);
      if (icon) icon->setImage(ui::common::BurstSkillImage::kNone);
    } else {
      setText(name, skill_row->name);
      if (icon) icon->setImage(skill.skillicon_id);
      const bool own = i < row->skill_id.skills.size() && row->skill_id.skills[i].skillid != 0;
      if (own && new_info.lv >= skill.release_lv) {
        setText(text, skillComparisonText(skill_row, old_info.lv, new_info.lv));
        if (icon) icon->setColor(Color(1, 1, 1, 1));
      } else {
        if (icon) icon->setColor(Color(0.5f, 0.5f, 0.5f, 1));
        const std::string explained =
            explanationAt(skill_row, std::max(new_info.lv, skill.release_lv));
        const std::string missing = buddies.GetMissingLimit(*row, slot);
        if (own) {
          setText(text, StrTable::format(StrTable::CARD_FUSION, 4, 0, skill.release_lv, explained));
        } else if (new_info.lv >= skill.release_lv) {
          setText(text, StrTable::format(StrTable::CARD_FUSION, 4, 2, missing, explained));
        } else {
          setText(text, StrTable::format(StrTable::CARD_FUSION, 4, 3, missing, skill.release_lv,
                                         explained));
        }
      }
    }
    if (icon && skill.skillid == 0) icon->object()->setActive(false);
  }
}

}  // namespace fusion
