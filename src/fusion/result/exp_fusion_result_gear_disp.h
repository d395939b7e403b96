#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "fusion/result/text_processor.h"
#include "net/api/records/card.h"
#include "shared/singleton/ozm_component.h"

struct SkillCsvData;

namespace ui::common {
class BarBase;
class BurstSkillImage;
class NumberTipSpriteLong;
}  // namespace ui::common

namespace fusion {

// A skill's explanation at a level, with the rules' numbers written in.
std::string skillExplanationAt(const Ptr<const SkillCsvData>& skill, int32_t level);
// What a display shows in place of a skill that has no row.
std::string noSkillText();

// A skill's explanation at the new level, with the numbers that changed since the old one marked
// by the display's `ParamUpColorChange`; without the skill, the text that says there is none.
template <class Display>
std::string skillComparisonText(const Ptr<const SkillCsvData>& skill, int32_t old_level,
                                int32_t new_level) {
  if (!skill) return noSkillText();
  const std::string after = skillExplanationAt(skill, new_level);
  return Display::ParamUpColorChange(
      TextProcessor::NumbersExtraction(skillExplanationAt(skill, old_level)),
      TextProcessor::NumbersExtraction(after), after);
}

// The growth and the levels before and after of a sphere or a buddy, with the marks of the
// highest level.
class ExpFusionResultGearStatusDisp : public OZMComponent {
 public:
  // `process_text` with every number that differs from the old list's number at its place in
  // green.
  static std::string ParamUpColorChange(const std::vector<TextProcessor::ExtractInfo>& old_list,
                                        const std::vector<TextProcessor::ExtractInfo>& new_list,
                                        std::string process_text);

 protected:
  // The growth in percent of a level, and the gauge of the new level.
  void showGrowth(int32_t growth, int32_t now_lv_exp, int32_t next_lv_exp);
  // The levels before and after, each beside its maximum.
  void showLevel(int32_t old_level, int32_t old_max, int32_t new_level, int32_t new_max);

 private:
  Ref<ui::common::NumberTipSpriteLong> growthRateNumber;
  Ref<ui::common::BarBase> expBarSprite;
  Ref<ui::common::NumberTipSpriteLong> oldLevelNumber, newLevelNumber, notUpLevelNumber;
  Ref<SceneObject> oldMaxLevelObject, newMaxLevelObject;
  Ref<Animation> levelArrowAnimation;
  COMPONENT(ExpFusionResultGearStatusDisp, OZMComponent,
            BIND(growthRateNumber, expBarSprite, oldLevelNumber, newLevelNumber, notUpLevelNumber,
                 oldMaxLevelObject, newMaxLevelObject, levelArrowAnimation));
};

class ExpFusionResultSphereStatusDisp : public ExpFusionResultGearStatusDisp {
 public:
  void SetSphereInfo(const proto::SphrInfo& old_info, const proto::SphrInfo& new_info);

 private:
  void SetupGrowth(const proto::SphrInfo& old_info, const proto::SphrInfo& new_info);
  void SetupLevel(const proto::SphrInfo& old_info, const proto::SphrInfo& new_info);
  void SetupSkill(const proto::SphrInfo& old_info, const proto::SphrInfo& new_info);

  Ref<Label> normalSkillDescriptLabel, bonusSkillDescriptLabel, conditionSkillDescriptLabel;
  COMPONENT(ExpFusionResultSphereStatusDisp, ExpFusionResultGearStatusDisp,
            BIND(normalSkillDescriptLabel, bonusSkillDescriptLabel, conditionSkillDescriptLabel));
};

class ExpFusionResultBuddyStatusDisp : public ExpFusionResultGearStatusDisp {
 public:
  void SetBuddyInfo(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);

 private:
  void SetupGrowth(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);
  void SetupLevel(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);
  void SetupSkill(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);

  Ref<Label> skillExplanationLabel;
  COMPONENT(ExpFusionResultBuddyStatusDisp, ExpFusionResultGearStatusDisp,
            BIND(skillExplanationLabel));
};

// A buddy's skill slots at its new level: open ones explained with their changes, the others
// greyed with what opens them.
class ExpFusionResultBuddySkillDisp : public OZMComponent {
 public:
  // `process_text` with every number that differs from the old list's number at its place in
  // green, as the status displays mark it.
  static std::string ParamUpColorChange(const std::vector<TextProcessor::ExtractInfo>& old_list,
                                        const std::vector<TextProcessor::ExtractInfo>& new_list,
                                        std::string process_text);
  void SetBuddyInfo(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);

 private:
  void SetupSkill(const proto::BuddyInfo& old_info, const proto::BuddyInfo& new_info);

  std::vector<Ref<Label>> skillNameLabel, skillExplanationLabel;
  std::vector<Ref<ui::common::BurstSkillImage>> skillIcon;
  COMPONENT(ExpFusionResultBuddySkillDisp, OZMComponent,
            BIND(skillNameLabel, skillExplanationLabel, skillIcon));
};

}  // namespace fusion
