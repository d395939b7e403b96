#pragma once

#include "battle/hud/panels/battle_cond_icon.h"
#include "battle/state/member_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/texture_cut_off.h"

struct BuddyCsvData;
struct SphrCsvData;

namespace ui::common {
class BarBase;
class CondIcon;
class NumberTipSpriteLong;
class SphereImage;
}  // namespace ui::common

namespace ui::battle {

// The part of a text that fits `max_lines` lines of a label: `wrap` gives the text as the label
// wraps it. What is cut ends with `mark`. A text that fits is given back as it is.
std::string fitLines(std::string text, int32_t max_lines, std::string_view mark,
                     const std::function<std::string(const std::string&)>& wrap);

// One value of a member beside its condition's mark: an attribute defence of a commander, or a
// debuff or attribute defence of an enemy on its name plate.
class BattleDebuffIconItem : public OZMComponent {
 public:
  static constexpr Color DEBUFF_NORMAL_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color DEBUFF_MAX_COLOR{237 / 255.0f, 1.0f, 19 / 255.0f, 1.0f};
  static constexpr Color BUFF_COLOR{137 / 255.0f, 221 / 255.0f, 144 / 255.0f, 1.0f};
  static constexpr float ICON_SIZE = 50.0f;
  static constexpr int64_t NUM_MAX = 99999999;

  void Init();
  // A value of 0 hides it.
  void UpdateDravelItem(int32_t cond, int32_t num);
  // An enemy's value always shows: its size with the prefix, marked when it has reached its most.
  void UpdateEnemyItem(uint32_t cond, int32_t num, bool is_max);
  // The number of decimal digits, 1 for 0.
  static int32_t Digit(int32_t num);

 private:
  void widen();

  // The icon sprite: this base name followed by the shown condition in three digits.
  void setIcon(int64_t cond);

  std::string m_img_base_name = "Cmn_Cond_";
  Ref<SceneObject> m_base;
  Ref<Sprite> m_debuff_icon;
  Ref<Label> m_num_label;
  Vec3 base_scale{1.0f};
  COMPONENT(BattleDebuffIconItem, OZMComponent, BIND(m_debuff_icon, m_num_label),
            BIND_OPTIONAL(m_img_base_name, m_base));
};

class ParamPanel;

// A condition of the commander in the panel's list.
class ParamPanelBuffListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<common::CondIcon> condIcon;
  Ref<common::NumberTipSpriteLong> numSprite;
  Ref<ParamPanel> parentWindow;  // the panel that the row is in
  COMPONENT(ParamPanelBuffListItem, DynamicListItem, BIND(condIcon, numSprite));
};

// What slides out beside a commander panel: the commander's battle values against their base, the
// limits of attack, intelligence and mind, the grail sphere with its passive skill, the burst, the
// conditions and the attribute defences. It works out only how they look.
class ParamPanel : public OZMComponent {
 public:
  static constexpr int32_t ATTR_DEBUFF_MAX = 5;
  static constexpr std::string_view IN_ANIM_NAME = "Party_ParamPanel_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Party_ParamPanel_Out_00";
  static constexpr std::string_view PARAM_NORMAL_ANIM_NAME = "Party_Param_Normal_00";
  static constexpr std::string_view PARAM_UP_ANIM_NAME = "Party_Param_Up_00";
  static constexpr std::string_view PARAM_DOWN_ANIM_NAME = "Party_Param_Dw_00";
  // A limit bar's sprite: its stem, then 00 below the limit or 01 at or above it.
  static constexpr std::string_view LIMITGAUGE_IMG_NAME_FMT = "{0}{1:d2}_uv_anim";
  using BATTLE_PARAM = ::battle::MemberData::BATTLE_PARAM;

  bool initialize();
  void clear();
  void show(bool is_show);
  bool is_show() const { return m_is_show; }
  void setBattleHPParam(int64_t hp_max);
  // The nine values as the battle has changed them; the values before the battle stay.
  void setBattleParam(int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp, int64_t def,
                      int64_t mdef, int64_t limit_atkp, int64_t limit_intp, int64_t limit_mndp);
  // The nine values as they stand before the battle changes them, both now and at base.
  void setParam(int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp, int64_t def, int64_t mdef,
                int64_t limit_atkp, int64_t limit_intp, int64_t limit_mndp);
  void setParam(const BATTLE_PARAM& battle_param);
  void setGrailSphr(const Ptr<const SphrCsvData>& sphr_csvdata, int32_t lv);
  void setGrailSphr(const ::battle::MemberData& member_data);
  void setDravelParam(const ::battle::MemberData::Dravel& dravel);
  void setLeaderBuddy(const Ptr<const BuddyCsvData>& csv_data);
  // The buddy of this id in the buddy table; none shows nothing.
  void setLeaderBuddy(int32_t buddy_id);
  void updateBurstParam(int32_t gauge, USER_BURST_GAUGE_STATE burst_state);
  void setCondIcon(std::optional<std::vector<BattleCondIcon::Cond>> cond_list);
  std::optional<BattleCondIcon::Cond> GetCondIcon(int32_t index) const;
  void SetAttrBuffValue(BATTLE5_MEMBER_TYPE member_type);
  void SetPassiveSkillLabel(const std::string& text);
  const BATTLE_PARAM& battle_param() const { return m_param_grp.battle_param; }

  void onCreate() override;

 private:
  // A value's object, label, and limit gauge with its bar; the gauge only of attack,
  // intelligence and mind.
  struct PARAM_SET {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    Ref<SceneObject> limitgauge_obj;
    Ref<common::BarBase> limitgauge_bar;
    Ref<Sprite> limitgauge_bar_img;
    FIELDS(obj, lbl, limitgauge_obj, limitgauge_bar, limitgauge_bar_img);
  };
  // The six values, and the parameters that they show.
  struct PARAM_GROUP {
    Ref<SceneObject> obj;
    PARAM_SET hp_set, atk_set, int_set, mnd_set, def_set, mdef_set;
    BATTLE_PARAM battle_param;
    FIELDS(obj, hp_set, atk_set, int_set, mnd_set, def_set, mdef_set);
  };
  // The passive skill's text.
  struct TERMS_SET {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    FIELDS(obj, lbl);
  };
  struct GRAILSPHR_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> emblem_icon;
    Ref<common::SphereImage> sphr_img;
    TERMS_SET terms_set;
    FIELDS(obj, emblem_icon, sphr_img, terms_set);
  };
  // The burst gauge's text and the leader buddy's picture, which shows through a mask.
  struct BURST_GROUP {
    Ref<SceneObject> obj;
    PARAM_SET burst_gauge;
    Ref<TextureCutOff> chr_texture;
    FIELDS(obj, burst_gauge, chr_texture);
  };
  // The value sets in the order hp, atk, int, mnd, def, mdef, each with the pair it shows.
  std::array<std::pair<const PARAM_SET*, const BATTLE_PARAM::PARAM*>, 6> values() const;
  void refreshValues();
  void refreshLimits();
  void playValueAnimations();
  void setBodyY(float y);

  Ref<Animation> m_base_anim;
  PARAM_GROUP m_param_grp;
  GRAILSPHR_GROUP m_grailsphr_grp;
  BURST_GROUP m_burst_grp;
  Ref<common::DynamicList> buffIconList;
  Ref<Sprite> spriteIconBg;
  Ref<SceneObject> buffObj;
  float itemSize = 32;
  float itemSpace = 4;
  int32_t maxLine = 3;
  Ref<SceneObject> normal_bg;
  Ref<SceneObject> burst_bg;
  float normalPosInterval = 43;
  float burstPosInterval = 43;
  Ref<BattleDebuffIconItem> debuffItemBase;

  bool m_is_show = false;
  std::optional<std::vector<BattleCondIcon::Cond>> m_cond_list;
  float baseBGSizeW = 0;
  std::vector<Ref<BattleDebuffIconItem>> debuffList;
  float itemBaseW = 0, itemBaseH = 0;
  COMPONENT(ParamPanel, OZMComponent,
            BIND(m_base_anim, m_param_grp, m_grailsphr_grp, m_burst_grp, buffIconList, spriteIconBg,
                 buffObj, itemSize, itemSpace, maxLine, normal_bg, burst_bg, normalPosInterval,
                 burstPosInterval, debuffItemBase));
};

}  // namespace ui::battle
