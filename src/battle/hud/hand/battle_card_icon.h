#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "rules/rules_enums.h"
#include "shared/masterdata/skill_table.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_image.h"

struct SphrCsvData;
struct SummonsCsvData;

namespace ui::common {

// The card of the battle screen: what the battle state says of one hand slot, held card, token,
// curse or bless card, or sphere of one member. Picture and frame, attribute, job, skill kind and
// reach, the cost tinted by its changes, the skill's power, the delay counter, and the marks of
// boost, decided play, cost over and chosen target. It reads the battle state itself.
class BattleCardIcon : public CardImage {
 public:
  static constexpr std::string_view JOB_FX_NAME_FMT = "ef_Cmn_DravelIcon{:02}";
  static constexpr std::string_view CHAIN_FX_NAME_FMT = "ef_Btl_CardAttrAgree{:02}";
  static constexpr Color COST_DOWN_COLOR{0.5372549f, 0.8666667f, 0.5647059f, 1};
  static constexpr Color COST_UP_COLOR{0.8392157f, 0.5372549f, 1, 1};
  static constexpr int32_t kSpriteSize = 40;

  void onCreate() override;
  void release() override;
  bool isValid() const override { return m_data || m_sphr_data; }
  // A summons' card: the summons' skill, and a picture of what it does. False without either row.
  bool _setDataFromSummonInfo(const Ptr<const SummonsCsvData>& smn_csvdata,
                              const Ptr<const CardCsvData>& data);
  const Ptr<const SummonsCsvData>& summon_data() const { return m_summon_data; }

  void setDataForBattle(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                        BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index, bool summon_mode);
  void updateForBattle(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                       BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index, bool use_summons);
  void updateCostOver(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                      BATTLE5_SPHR_SLOT sphr_slot);
  void updateDecide(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                    BATTLE5_SPHR_SLOT sphr_slot);
  void updateCannotSummons(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                           BATTLE5_SPHR_SLOT sphr_slot);
  void updateTarget(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                    BATTLE5_SPHR_SLOT sphr_slot);
  void setBlank();
  void setSkillIcon(const SkillCsvData* data, bool is_active);
  // The look of the skill's power: its colour by what the skill does (its show type).
  void setShow(SKILL_INFO_PARAM_SHOW_TYPE show_type);
  int32_t show_type_idx() const { return m_show_type_idx; }
  void setDravelType(DRAVEL_TYPE dravel_type, bool is_seal);
  void setChain(int32_t chain_num, bool is_seal);

  const Ptr<const SkillCsvData>& skill_data() const { return m_skill_data; }
  int32_t cost() const;
  int32_t chain_num() const { return m_chain_num; }
  bool summons_mode() const { return m_summon_mode; }
  BATTLE5_CARD_TYPE card_type() const { return m_card_type; }
  int32_t power() const;
  bool isPowerShown() const;
  Color costColor() const;
  bool isCostOverShown() const;
  bool isDecideShown() const;
  bool isTargetShown() const;
  const std::string& targetSprite() const;
  const std::string& frameSprite() const;

 protected:
  void drawRow() override;
  void updateImage() override;

 private:
  void clearAll();
  void drawCommon(const Ptr<const SkillCsvData>& skill, const std::string& frame, bool job);
  void setPowerShown(bool b);
  void showSummons(bool summons);

  Ref<Sprite> m_emb_icon;
  Ref<Sprite> m_frame_icon;
  Ref<Sprite> m_skill_icon;
  Ref<Sprite> m_job_icon;
  Ref<Sprite> m_all_icon;
  Ref<NumberTipSpriteLong> m_cost_num;
  Ref<SceneObject> m_cost_obj;
  Ref<Sprite> m_cost_minus;
  Ref<SceneObject> m_skillpower_obj;
  Ref<NumberTipSpriteLong> m_skillpower_num;
  Ref<Sprite> m_costover_icon;
  Ref<Sprite> m_decide_icon;
  Ref<Sprite> m_cannot_summon_icon;
  Ref<Sprite> m_boost_icon;
  Ref<SceneObject> m_delaycounter_obj;
  Ref<Label> m_delaycounter_lbl;
  Ref<Sprite> m_target_icon;
  // The summons page's plate, in the power's place: lit for a card that summons.
  Ref<Sprite> m_summons_plate;
  std::string m_summons_plate_spritename_format;
  // The mark of a card that summons, on either page.
  Ref<SceneObject> m_summons_icon_obj;

  BATTLE5_CARD_TYPE m_card_type = BATTLE5_CARD_TYPE::NONE;
  Ref<SceneObject> m_chain_fx;
  Ref<SceneObject> m_job_fx;
  bool m_is_arousal = false;
  int32_t m_chain_num = 0;
  bool m_is_boost = false;
  Ptr<const SphrCsvData> m_sphr_data;
  Ptr<const SummonsCsvData> m_summon_data;
  Ptr<const SkillCsvData> m_skill_data;
  int32_t m_cost_down = 0;
  int32_t m_cost_up = 0;
  bool m_summon_mode = false;
  std::string m_target_base;
  // By show type - 1: attack, heal, regeneration, parameter up and down, defence, poison, rates.
  std::vector<Color> m_power_colors;
  int32_t m_show_type_idx = -1;

  COMPONENT(BattleCardIcon, CardImage,
            BIND(m_emb_icon, m_frame_icon, m_skill_icon, m_job_icon, m_all_icon, m_cost_num,
                 m_cost_obj, m_skillpower_obj, m_skillpower_num, m_costover_icon, m_decide_icon,
                 m_target_icon),
            BIND_OPTIONAL(m_cost_minus, m_cannot_summon_icon, m_boost_icon, m_delaycounter_obj,
                          m_delaycounter_lbl, m_power_colors, m_summons_plate, m_summons_icon_obj));
};

}  // namespace ui::common
