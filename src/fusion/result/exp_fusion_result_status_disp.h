#pragma once

#include "engine/widgets/sprite.h"
#include "fusion/result/exp_fusion_result_gear_disp.h"

namespace fusion {

// A card's growth, its levels before and after, and its skills at the new level with the numbers
// that changed in green.
class ExpFusionResultStatusDisp : public ExpFusionResultGearStatusDisp {
 public:
  void SetCardInfo(const proto::CardInfo& old_info, const proto::CardInfo& new_info);

 private:
  void SetupGrowth(const proto::CardInfo& old_info, const proto::CardInfo& new_info);
  void SetupLevel(const proto::CardInfo& old_info, const proto::CardInfo& new_info);
  void SetupSkill(const proto::CardInfo& old_info, const proto::CardInfo& new_info);

  Ref<Label> normalSkillDescriptLabel, bonusSkillDescriptLabel, summonSkillDescriptLabel;
  Ref<Sprite> skillLabelSprite;
  COMPONENT(ExpFusionResultStatusDisp, ExpFusionResultGearStatusDisp,
            BIND(normalSkillDescriptLabel, bonusSkillDescriptLabel, summonSkillDescriptLabel,
                 skillLabelSprite));
};

// A card's parameters before and after; then, on the summon page, those of its summon.
class ExpFusionResultStatusBonusDisp : public OZMComponent {
 public:
  struct FUSION_BONUS_PARAM_GROUP {
    Ref<SceneObject> group;
    Ref<ui::common::NumberTipSpriteLong> oldHPNumber, newHPNumber, oldAtkNumber, newAtkNumber,
        oldIntNumber, newIntNumber, oldMndNumber, newMndNumber;
    FIELDS(group, oldHPNumber, newHPNumber, oldAtkNumber, newAtkNumber, oldIntNumber, newIntNumber,
           oldMndNumber, newMndNumber);
  };
  struct FUSION_SUMMON_PARAM_GROUP {
    Ref<SceneObject> group, atkObj, intObj;
    Ref<ui::common::NumberTipSpriteLong> oldHPNumber, newHPNumber, oldAtkNumber, newAtkNumber,
        oldIntNumber, newIntNumber, oldDefNumber, newDefNumber, oldMdefNumber, newMdefNumber;
    FIELDS(group, atkObj, intObj, oldHPNumber, newHPNumber, oldAtkNumber, newAtkNumber,
           oldIntNumber, newIntNumber, oldDefNumber, newDefNumber, oldMdefNumber, newMdefNumber);
  };

  void SetBonusStatus(const proto::CardInfo& old_info, const proto::CardInfo& new_info);
  void ChangeSummonStatus();

 private:
  Ref<Sprite> bonusParamLabelSprite;
  FUSION_BONUS_PARAM_GROUP m_bonus_param_grp;
  FUSION_SUMMON_PARAM_GROUP m_summon_param_grp;
  std::optional<proto::CardInfo> m_old_info, m_new_info;
  // The label's own name, before a page adds its ending.
  std::string m_label_name;
  COMPONENT(ExpFusionResultStatusBonusDisp, OZMComponent,
            BIND(bonusParamLabelSprite, m_bonus_param_grp, m_summon_param_grp));
};

}  // namespace fusion
