/*
 * Fills the result displays of a sphere or a buddy from its records before and after a fusion. The
 * status displays of both work out a growth rate, the maximum levels and the skill texts; the
 * first two go to their shared base, which drives the number sprites, the gauge and the level
 * arrow. Skill texts are built at the old and the new level by `skillComparisonText`, which calls
 * the display's `ParamUpColorChange` to colour what changed. The buddy skill display goes through
 * the skill slots instead and tells open ones from locked ones. Widgets that are not bound are
 * passed over.
 */
#include "fusion/result/exp_fusion_result_gear_disp.h"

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
  // Ids of 0 and below stand for no skill and are not looked up; the null they give is what later
  // becomes the text for no skill.
  return id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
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

std::string noSkillText() { return StrTable::getString(StrTable::CARD_INFO, 0, 0); }

// The numbers come from the rules bridge, which the status windows start when none runs.
std::string skillExplanationAt(const Ptr<const SkillCsvData>& skill, int32_t level) {
  // `skill` must not be null, as both paths read it. Without the rules the raw explanation comes
  // back whatever the level, so the old and new texts are the same and no number is coloured.
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  return rules ? rules->GetSkillInfo2Explan(skill->explan(), skill, level) : skill->explan();
}

// Numbers are matched by position alone, up to the length of the shorter list; those beyond it
// stay unmarked. The places in `new_list` must have been taken from `process_text` itself. With
// old numbers 100 and 3 and the text "Deals 120 for 3 turns", only 120 differs, which gives "Deals
// [00ff00]120[-] for 3 turns".
std::string ExpFusionResultGearStatusDisp::ParamUpColorChange(
    const std::vector<TextProcessor::ExtractInfo>& old_list,
    const std::vector<TextProcessor::ExtractInfo>& new_list, std::string process_text) {
  // From the last to the first, so that the earlier places stay where they were.
  for (size_t i = std::min(old_list.size(), new_list.size()); i-- > 0;) {
    const TextProcessor::ExtractInfo& now = new_list[i];
    // The texts are compared, not the values, so the same number written in another way counts as
    // changed.
    if (old_list[i].extract_text == now.extract_text) continue;
    const size_t begin = static_cast<size_t>(now.begin_index);
    // `std::string::insert` throws for a place beyond the end, so a number that would reach past
    // the text is left unmarked.
    if (begin + now.extract_text.size() > process_text.size()) continue;
    // The closing mark goes in first because it lies behind `begin`: for 3 characters at 6 it
    // enters at 9, and 6 still holds for the opening mark. The other way round, the end would have
    // moved by the 8 characters of the opening mark.
    process_text.insert(begin + now.extract_text.size(), "[-]");
    process_text.insert(begin, "[00ff00]");
  }
  return process_text;
}

// `skillComparisonText` looks this function up on the display class it is given, and this class
// does not derive from the gear display, so it needs its own to pass the work on.
std::string ExpFusionResultBuddySkillDisp::ParamUpColorChange(
    const std::vector<TextProcessor::ExtractInfo>& old_list,
    const std::vector<TextProcessor::ExtractInfo>& new_list, std::string process_text) {
  return ExpFusionResultGearStatusDisp::ParamUpColorChange(old_list, new_list,
                                                           std::move(process_text));
}

void ExpFusionResultGearStatusDisp::showGrowth(int32_t growth, int32_t now_lv_exp,
                                               int32_t next_lv_exp) {
  if (growthRateNumber) growthRateNumber->set_paramNum(growth);
  if (!expBarSprite) return;
  // The experience gathered within the level and the experience still missing add up to the whole
  // level: 30 gathered and 90 missing fill the bar to 0.25.
  const int32_t span = now_lv_exp + next_lv_exp;
  expBarSprite->initialize();
  // A level with no experience to gather is full.
  expBarSprite->setRange(0, 1);
  // The casts matter: integer division would give 0 for a level still in progress.
  expBarSprite->setValue(span == 0 ? 1.0f
                                   : static_cast<float>(now_lv_exp) / static_cast<float>(span));
}

void ExpFusionResultGearStatusDisp::showLevel(int32_t old_level, int32_t old_max, int32_t new_level,
                                              int32_t new_max) {
  // Everything is hidden first, since each case below only switches things on, and a display
  // filled again would keep the marks of the time before.
  for (const auto& number : {oldLevelNumber, newLevelNumber, notUpLevelNumber}) show(number, false);
  show(oldMaxLevelObject, false);
  show(newMaxLevelObject, false);
  if (oldLevelNumber) oldLevelNumber->set_paramNum(old_level);
  if (newLevelNumber) newLevelNumber->set_paramNum(new_level);
  if (notUpLevelNumber) notUpLevelNumber->set_paramNum(new_level);
  // This arrow is the starting choice; the cases of an old level at its maximum and of no level
  // gained replace it.
  std::string_view arrow = "Fusion_Arrow_Disp_01";
  // The order of the tests matters: with the maximum unchanged, a level already there would pass
  // the second test too and show a number in place of the first mark. With a maximum of 50, 50 to
  // 50 shows two marks, 48 to 50 the number 48 and a mark, 48 to 48 the same number twice, and 48
  // to 49 both numbers.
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
  SetupGrowth(old_info, new_info);
  SetupLevel(old_info, new_info);
  SetupSkill(old_info, new_info);
}

void ExpFusionResultSphereStatusDisp::SetupGrowth(const proto::SphrInfo& old_info,
                                                  const proto::SphrInfo& new_info) {
  // The rate compares both records, while the gauge is drawn from the new one alone.
  showGrowth(FusionCalculator::CalcGrowthRate(makePtr<proto::SphrInfo>(old_info),
                                              makePtr<proto::SphrInfo>(new_info)),
             new_info.now_lv_exp, new_info.next_lv_exp);
}

// A sphere without its row counts as at its highest level.
void ExpFusionResultSphereStatusDisp::SetupLevel(const proto::SphrInfo& old_info,
                                                 const proto::SphrInfo& new_info) {
  const SphrContainer& spheres = *SphrContainer::Instance();
  const auto old_row = spheres.getData(old_info.sphrid);
  const auto row = spheres.getData(new_info.sphrid);
  // For a missing row the level is passed as its own maximum, so a sphere at 7 is tested as 7 of 7
  // and gets the mark of the highest level.
  showLevel(old_info.lv, old_row ? old_row->max_level : old_info.lv, new_info.lv,
            row ? row->max_level : new_info.lv);
}

void ExpFusionResultSphereStatusDisp::SetupSkill(const proto::SphrInfo& old_info,
                                                 const proto::SphrInfo& new_info) {
  // Both levels are explained from the new record's row, so the two texts differ by level only and
  // their numbers can be matched by position.
  const auto row = SphrContainer::Instance()->getData(new_info.sphrid);
  if (!row) {
    // A sphere without its row has no skills to tell.
    const std::string none = noSkillText();
    setText(normalSkillDescriptLabel, none);
    setText(bonusSkillDescriptLabel, none);
    setText(conditionSkillDescriptLabel, "");
    return;
  }
  setText(normalSkillDescriptLabel, skillComparisonText<ExpFusionResultSphereStatusDisp>(
                                        playerSkill(row->skill_id), old_info.lv, new_info.lv));
  setText(bonusSkillDescriptLabel,
          skillComparisonText<ExpFusionResultSphereStatusDisp>(playerSkill(row->passive_skill_id),
                                                               old_info.lv, new_info.lv));
  setText(conditionSkillDescriptLabel,
          row->getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
}

void ExpFusionResultBuddyStatusDisp::SetBuddyInfo(const proto::BuddyInfo& old_info,
                                                  const proto::BuddyInfo& new_info) {
  SetupGrowth(old_info, new_info);
  SetupLevel(old_info, new_info);
  SetupSkill(old_info, new_info);
}

void ExpFusionResultBuddyStatusDisp::SetupGrowth(const proto::BuddyInfo& old_info,
                                                 const proto::BuddyInfo& new_info) {
  showGrowth(FusionCalculator::CalcGrowthRate(makePtr<proto::BuddyInfo>(old_info),
                                              makePtr<proto::BuddyInfo>(new_info)),
             new_info.now_lv_exp, new_info.next_lv_exp);
}

// A buddy without its row counts as at its highest level.
void ExpFusionResultBuddyStatusDisp::SetupLevel(const proto::BuddyInfo& old_info,
                                                const proto::BuddyInfo& new_info) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto old_row = buddies.getBuddyCsvData(old_info.buddyid);
  const auto row = buddies.getBuddyCsvData(new_info.buddyid);
  showLevel(old_info.lv, old_row ? old_row->lv_max : old_info.lv, new_info.lv,
            row ? row->lv_max : new_info.lv);
}

void ExpFusionResultBuddyStatusDisp::SetupSkill(const proto::BuddyInfo& old_info,
                                                const proto::BuddyInfo& new_info) {
  const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(new_info.buddyid);
  // With no row or no passive skill, null is passed on and the label shows the text for no skill.
  setText(skillExplanationLabel,
          skillComparisonText<ExpFusionResultBuddyStatusDisp>(
              row ? playerSkill(row->GetPassiveSkillID()) : nullptr, old_info.lv, new_info.lv));
}

void ExpFusionResultBuddySkillDisp::SetBuddyInfo(const proto::BuddyInfo& old_info,
                                                 const proto::BuddyInfo& new_info) {
  SetupSkill(old_info, new_info);
}

void ExpFusionResultBuddySkillDisp::SetupSkill(const proto::BuddyInfo& old_info,
                                               const proto::BuddyInfo& new_info) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto row = buddies.getBuddyCsvData(new_info.buddyid);
  // The name labels set the number of slots. The other lists may be shorter; a slot beyond their
  // end gets null, which the steps below pass over.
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
      const std::string none = noSkillText();
      setText(name, none);
      setText(text, none);
      if (icon) icon->setImage(ui::common::BurstSkillImage::kNone);
    } else {
      setText(name, skill_row->name);
      if (icon) icon->setImage(skill.skillicon_id);
      // `row` can be read here, since a buddy without one has no skill and took the branch above.
      // The slot's skill need not be in the row's own list; if it is not, the slot stays greyed
      // however high the level.
      const bool own = i < row->skill_id.skills.size() && row->skill_id.skills[i].skillid != 0;
      if (own && new_info.lv >= skill.release_lv) {
        setText(text, skillComparisonText<ExpFusionResultBuddySkillDisp>(skill_row, old_info.lv,
                                                                         new_info.lv));
        if (icon) icon->setColor(Color(1, 1, 1, 1));
      } else {
        if (icon) icon->setColor(Color(0.5f, 0.5f, 0.5f, 1));
        // A locked skill is explained at the level that releases it, or at the present one if that
        // is higher: with a release level of 30, a buddy at 20 sees the numbers of 30 and one at
        // 40 those of 40.
        const std::string explained =
            skillExplanationAt(skill_row, std::max(new_info.lv, skill.release_lv));
        const std::string missing = buddies.GetMissingLimit(*row, slot);
        // The text depends on what holds the slot back. With a release level of 30, an own skill
        // at level 20 names the level, one that is not own names the missing limit at 40, and both
        // at 20.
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
    // Only a slot without a skill id loses its icon; an id whose row is not found keeps it, with
    // the `kNone` image.
    if (icon && skill.skillid == 0) icon->object()->setActive(false);
  }
}

}  // namespace fusion
