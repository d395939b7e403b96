#pragma once

#include "battle/state/deck_data.h"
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
  static constexpr std::string_view JOB_FX_NAME_FMT = "ef_Cmn_DravelIcon{0:d2}";
  static constexpr std::string_view CHAIN_FX_NAME_FMT = "ef_Btl_CardAttrAgree{0:d2}";
  static constexpr Color COST_DOWN_COLOR{0.5372549f, 0.8666667f, 0.5647059f, 1};
  static constexpr Color COST_UP_COLOR{0.8392157f, 0.5372549f, 1, 1};
  static constexpr int32_t kSpriteSize = 40;

  // The skill's power, in the look of what the skill does: pattern i for show type i + 1.
  struct SKILLPOWER_GROUP {
    struct PATTERN {
      struct OBJ {
        Ref<Sprite> img;
        Color img_color = kWhite;
        FIELDS(img, img_color);
      };
      Ref<NumberTipSpriteLong> num;
      Color num_color = kWhite;
      std::vector<OBJ> objs;

      bool setVisible(bool b);
      FIELDS(num, num_color, objs);
    };
    Ref<SceneObject> obj;
    std::vector<PATTERN> patterns;
    // The pattern shown, or -1 before any.
    int32_t show_type_idx = -1;

    static int32_t getShowTypeIndex(SKILL_INFO_PARAM_SHOW_TYPE show_type) {
      return toInt(show_type) - 1;
    }
    void setShow(SKILL_INFO_PARAM_SHOW_TYPE show_type);
    void setPower(SKILL_INFO_PARAM_SHOW_TYPE show_type, int32_t power);
    // The pattern of that show type, or none outside the template's patterns.
    PATTERN* pattern(SKILL_INFO_PARAM_SHOW_TYPE show_type);
    const PATTERN* pattern(SKILL_INFO_PARAM_SHOW_TYPE show_type) const;
    FIELDS(obj, patterns);
  };

  // The turns that a delayed skill waits, or the mark of a skill that adds a card.
  struct DELAYCOUNTER_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> turnbase;
    Ref<Label> lbl;
    Ref<Sprite> icon;

    // A turn below 0 shows the mark instead of the count.
    void show(bool is_show, int32_t turn);
    FIELDS(obj, turnbase, lbl, icon);
  };

  void onCreate() override;
  void release() override;
  bool isValid() const override { return m_data || m_sphr_data || m_summon_data; }
  bool _setDataFromID(int32_t id) override;
  // A token's card: its own row and skill. Without the row it keeps what it showed.
  bool _setDataFromTokenCard(int32_t token_id, int32_t skill_id, int32_t skill_lv, int32_t power);
  // A curse or bless card, which has only its skill.
  bool _setDataFromAppend(int32_t skill_id);
  // A summons' card: the summons' skill, and a picture of what it does. False without either row.
  bool _setDataFromSummonInfo(const Ptr<const SummonsCsvData>& smn_csvdata,
                              const Ptr<const CardCsvData>& data);
  bool _setDataFromSphrInfo(const Ptr<const ::battle::DeckData::SphrBattleData>& sphr_info);
  const Ptr<const SummonsCsvData>& summon_data() const { return m_summon_data; }
  const Ptr<const SphrCsvData>& sphr_data() const { return m_sphr_data; }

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
  // A curse or bless card that the battle state does not hold, as a script shows it. A power
  // below 0 is the skill's own at that level; a turn below 0 shows the counter's mark, no count.
  void setAppendCard(BATTLE5_CARD_TYPE card_type, int32_t skill_id, int32_t skill_lv, int32_t power,
                     int32_t turn);
  void setBlank();
  void setSkillIcon(const SkillCsvData* data, bool is_active);
  void setDravelType(DRAVEL_TYPE dravel_type, bool is_seal);
  void setChain(int32_t chain_num, bool is_seal);

  const Ptr<const SkillCsvData>& skill_data() const { return m_skill_data; }
  int32_t cost() const;
  int32_t chain_num() const { return m_chain_num; }
  bool summons_mode() const { return m_summon_mode; }
  BATTLE5_CARD_TYPE card_type() const { return m_card_type; }
  const SKILLPOWER_GROUP& skillpower_grp() const { return m_skillpower_grp; }
  const DELAYCOUNTER_GROUP& delaycounter_grp() const { return m_delaycounter_grp; }
  // The power that the shown pattern's digits hold; 0 with none shown.
  int32_t power() const;
  bool isPowerShown() const;
  Color costColor() const;
  bool isCostShown() const;
  bool isCostOverShown() const;
  bool isDecideShown() const;
  bool isTargetShown() const;
  bool isJobShown() const;
  bool isSummonsMarkShown() const { return m_summons_icon_obj && m_summons_icon_obj->activeSelf(); }
  const std::string& targetSprite() const;
  const std::string& frameSprite() const;

 protected:
  void drawRow() override;
  void updateImage() override;

 private:
  // What the battle state holds of one place: the member, its hand slot, held card and token.
  struct Found;
  static Found find(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                    BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index);
  // The steps of `setDataForBattle`.
  void readPlayState(const Found& found, BATTLE5_CARD_TYPE card_type, bool summon_mode);
  bool bindCard(const Found& found, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  bool bindOwnedCard(const ::battle::DeckData::CardBattleData& record);
  void showCost(const Found& found);
  void showPower(const Found& found);
  void showMarks(const Found& found, BATTLE5_MEMBER_TYPE member_type);
  void clearAll();
  void destroyEffects();
  void forgetRows();
  void collectColours();
  void drawCommon(const Ptr<const SkillCsvData>& skill, const std::string& frame, bool job);
  void setPowerShown(bool b);
  void showSummons(bool summons);
  void onLoadSphereIcon(const Ptr<Texture>& texture);
  void onLoadSphereBG(const Ptr<Texture>& texture);

  Ref<Sprite> m_emb_icon;
  Ref<Sprite> m_frame_icon;
  Ref<Sprite> m_skill_icon;
  Ref<Sprite> m_job_icon;
  Ref<Sprite> m_all_icon;
  Ref<NumberTipSpriteLong> m_cost_num;
  Ref<Sprite> m_cost_minus;
  SKILLPOWER_GROUP m_skillpower_grp;
  Ref<Sprite> m_costover_icon;
  Ref<Sprite> m_decide_icon;
  Ref<Sprite> m_cannot_summon_icon;
  Ref<Sprite> m_boost_icon;
  DELAYCOUNTER_GROUP m_delaycounter_grp;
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
  Ptr<const SkillCsvData> m_skill_data;
  Ptr<const SummonsCsvData> m_summon_data;
  int32_t m_cost_down = 0;
  int32_t m_cost_up = 0;
  bool m_summon_mode = false;
  std::string m_target_base;

  const std::string& targetBase();
  const std::string& summonsPlateFormat();

  COMPONENT(BattleCardIcon, CardImage,
            BIND(m_emb_icon, m_frame_icon, m_skill_icon, m_job_icon, m_all_icon, m_cost_num,
                 m_skillpower_grp, m_costover_icon, m_decide_icon, m_target_icon),
            BIND_OPTIONAL(m_cost_minus, m_cannot_summon_icon, m_boost_icon, m_delaycounter_grp,
                          m_summons_plate, m_summons_icon_obj));
};

}  // namespace ui::common
