#pragma once

#include "battle/hud/commanders/param_panel.h"
#include "battle/hud/panels/battle_cond_icon.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "fx/runtime/zob_fx.h"
#include "rules/rules_enums.h"
#include "shared/singleton/ozm_component.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/label_parts.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/tween/lerp.h"

namespace ui::battle {

class Enemy;
class EnemyName;

// The HP and trance display of one enemy: a bar cut into as many segments as the enemy has bars,
// whose colour tells how many are left over the colour of the next one, the attribute, and a
// trance gauge with its normal, trance and over-heat looks. Its panel passes every value in.
class EnemyHPSet : public OZMComponent {
 public:
  static constexpr float HPBAR_ANIM_TIME = 0.8f;
  static constexpr float TRANCEBAR_ANIM_TIME = 0.8f;
  static constexpr std::string_view TRANCEGAUGE_BAR_ANIM00_NAME = "Battle_TranceGaugeBar_00";
  static constexpr std::string_view TRANCEGAUGE_BAR_ANIM01_NAME = "Battle_TranceGaugeBar_01";
  static constexpr std::string_view TRANCEGAUGE_FX01_00_NAME = "ef_Btl_2D_TranceGauge00";
  static constexpr std::string_view TRANCEGAUGE_FX01_01_NAME = "ef_Btl_2D_TranceGauge01";
  static constexpr std::string_view TRANCEGAUGE_FX02_00_NAME = "ef_Btl_2D_OverHeat00";
  static constexpr std::string_view TRANCEGAUGE_FX02_01_NAME = "ef_Btl_2D_OverHeat01";
  static constexpr std::string_view NAME_TEMPLATE = "Battle_EnName";

  // The HP bar: the segment being emptied over the colour of the next, the attribute and its
  // cover, and the job of an opponent commander.
  struct HPGAUGE_GROUP {
    Ref<SceneObject> obj;
    Ref<ui::common::BarBase> bar;
    Ref<Sprite> bar_img;
    Ref<Sprite> dmybar_img;
    Ref<Sprite> attr_icon;
    Ref<Sprite> job_icon;
    Ref<Sprite> attr_cover;
    FIELDS(obj, bar, bar_img, dmybar_img, attr_icon, job_icon, attr_cover);
  };
  // The trance gauge: its cover, bar and lettering in the normal and trance looks, and in the
  // over-heat look the lettering around the turns left. Without `obj` there is no gauge, and the
  // conditions move by `revise_cond_icon_pos` into its place.
  struct TRANCEGAUGE_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> cover_img;
    Ref<ui::common::BarBase> bar;
    Ref<Sprite> bar_img;
    Ref<Animation> bar_anim;
    Ref<Sprite> trancefont_img;
    Ref<Sprite> ohfont_img;
    Ref<Sprite> ohturnfont_img;
    Ref<ui::common::NumberTipSpriteLong> ohturn_num;
    Vec2 revise_cond_icon_pos;
    FIELDS(obj, cover_img, bar, bar_img, bar_anim, trancefont_img, ohfont_img, ohturnfont_img,
           ohturn_num, revise_cond_icon_pos);
  };

  bool initialize(bool is_boss, int64_t hp, int64_t hp_max, int32_t hpbar_mcnt,
                  ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t mtrance, std::string_view name,
                  int32_t tribalid, Ref<Enemy> parent);

  void setMHP(int64_t hp_max);
  void setHP(int64_t hp);
  void setHP(int64_t hp, int64_t hp_max) {
    setMHP(hp_max);
    setHP(hp);
  }
  void setDamage(int64_t damage, int64_t hp);
  void setHeal(int64_t, int64_t hp) { setHP(hp); }
  // Takes the HP (none below 0) and stops the bar's animation, leaving the bar as it is drawn.
  void _setHP(int64_t hp);
  int64_t _hp() const { return m_hp; }
  int64_t hp_max() const { return m_hp_max; }
  int32_t hpbar_mcnt() const { return m_hpbar_mcnt; }

  void setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t mtrance,
                 int32_t ohturn);
  void setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t ohturn,
                 bool is_force);
  void setMTrance(int32_t mtrance);
  void reactionTrance(int32_t trance, int32_t ohturn);
  ENEMY_TRANCE_GAUGE_STATE trance_state() const { return m_trance_state; }
  int32_t trance() const { return m_trance; }

  void setAttr(ATTR attr);
  void setAttrHide(bool b);
  // The enemy's conditions, on its name plate and its own strip; whose they are changes nothing.
  void setBuff(const std::vector<BattleCondIcon::Cond>& cond_list, BATTLE5_MEMBER_TYPE member_type);
  const Ref<BattleCondIcon>& cond_icon() const { return m_cond_icon; }
  void setJob(JOB_TYPE type);
  void SetNameVisible(bool visible);
  // The enemy's debuff values on its name plate.
  void SetBuffValue(BATTLE5_MEMBER_TYPE member_type);
  void onMouseOverTarget();
  void onMouseOutTarget();

  Ref<SceneObject> trance_fx() const { return m_trancegauge_fx_obj; }
  const Ref<zorbe::zobFX>& trance_fx_component() const { return m_trancegauge_fx; }
  const Ref<Sprite>& trancebar_img() const { return m_trancegauge_grp.bar_img; }
  const TRANCEGAUGE_GROUP& trancegauge_grp() const { return m_trancegauge_grp; }
  const HPGAUGE_GROUP& hpgauge_grp() const { return m_hpgauge_grp; }
  bool isOverHeatShown() const;
  // The segment sprite that the bar shows, and the one beneath it (empty when nothing lies there).
  std::string barSprite() const;
  std::string beneathSprite() const;
  double barValue() const;

  void onFrame() override;
  void onDestroyed() override;

 private:
  // The steps of `initialize`.
  void setUpHpGauge(int32_t hpbar_mcnt);
  void setUpTranceGauge(ENEMY_TRANCE_GAUGE_STATE trance_state);
  void setUpName(std::string_view enemy_name, int32_t tribalid);
  void placeCondIcons(ENEMY_TRANCE_GAUGE_STATE trance_state);
  void _setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t ohturn);
  void _updateHpBar(int64_t hp);
  void _updateTranceBar(int32_t trance);
  void destroyTranceFx();
  static std::string baseOf(const Ref<Sprite>& sprite);
  static void name(const Ref<Sprite>& sprite, const std::string& base, int32_t number);

  HPGAUGE_GROUP m_hpgauge_grp;
  Ref<BattleCondIcon> m_cond_icon;
  TRANCEGAUGE_GROUP m_trancegauge_grp;
  Ref<SceneObject> nameLink;

  bool m_is_boss = false;
  int64_t m_hp = 0;
  int64_t m_hp_max = 0;
  int32_t m_hpbar_mcnt = 1;
  Lerp m_hpbar_anim;
  std::string m_hpbar_img_name;
  Vec3 m_hpdmybar_scale{};
  ENEMY_TRANCE_GAUGE_STATE m_trance_state = ENEMY_TRANCE_GAUGE_STATE::NONE;
  int32_t m_trance = 0;
  int32_t m_mtrance = 0;
  int32_t m_ohturn = 0;
  Lerp m_trancebar_anim;
  std::string m_trancecover_img_name;
  std::string m_trancebar_img_name;
  std::string m_trancefont_img_name;
  Ref<SceneObject> m_trancegauge_fx_obj;
  Ref<zorbe::zobFX> m_trancegauge_fx;

 public:
  // The name plate, once it has been made.
  Ref<EnemyName> enemyName;

 private:
  Ref<Enemy> parentEnemy;
  // Where the template puts the condition icons, taken the first time the gauge is set up.
  std::optional<Vec3> m_cond_icon_pos;
  BATTLE5_MEMBER_TYPE m_debuff_member = BATTLE5_MEMBER_TYPE::NONE;
  std::vector<BattleCondIcon::Cond> m_plate_conds;

  COMPONENT(EnemyHPSet, OZMComponent, BIND(m_hpgauge_grp, m_cond_icon),
            BIND_OPTIONAL(m_trancegauge_grp, nameLink),
            HANDLERS(onMouseOverTarget, onMouseOutTarget));
};

// The enemy's name plate over its gauge: its name, with its tribe, sliding in while it is touched,
// and above it a strip of its conditions with their counts.
class EnemyName : public OZMComponent {
 public:
  static constexpr int32_t DEBUFF_MAX = 7;

  void onCreate() override;
  void SetName(std::string_view text);
  const std::string& name() const;
  // Slides the plate in or out; a plate that cannot slide stays as it is.
  void SetNameVisible(bool visible);
  bool isNameVisible() const;
  // The strip no longer takes touches.
  void DeletCollider();
  void setCondIcon(const std::vector<BattleCondIcon::Cond>* cond_list);
  std::optional<BattleCondIcon::Cond> GetCondIcon(int32_t index) const;
  bool isCondShown() const { return buffObj && buffObj->activeSelf(); }
  // Adds a column of items made from its template below those already made.
  void InitItemList();
  // The enemy's attack and intelligence debuffs, then its attribute defences that are not 0.
  void setDeBuffValue(BATTLE5_MEMBER_TYPE member_type);
  const std::vector<Ref<BattleDebuffIconItem>>& debuffs() const { return debuffList; }

 private:
  // The name, on a background that stretches with it.
  Ref<ui::common::AdjustSpriteOnLabelSize> nameLabel;
  Ref<ui::common::DynamicList> buffIconList;
  Ref<Sprite> spriteIconBg;
  Ref<SceneObject> buffObj;
  Ref<SceneObject> DebuffObj;
  Ref<BattleDebuffIconItem> debuffItemBase;
  int32_t itemSize = 28;
  int32_t itemSpace = 4;
  // The background of a debuff item, which the column's items stand its height apart by.
  Ref<Sprite> spriteDebuffBg;
  std::vector<Ref<BattleDebuffIconItem>> debuffList;
  std::optional<std::vector<BattleCondIcon::Cond>> condList;
  float basePosX = 0;
  float DebuffbasePosY = 0;
  float baseBGSizeW = 0;
  float baseBGSizeH = 0;
  COMPONENT(EnemyName, OZMComponent, BIND(nameLabel),
            BIND_OPTIONAL(buffIconList, spriteIconBg, buffObj, DebuffObj, debuffItemBase, itemSize,
                          itemSpace, spriteDebuffBg));
};

// One condition of the name plate's strip, with its count.
class EnemyNameBuffListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<ui::common::CondIcon> enemyCondIcon;
  Ref<ui::common::NumberTipSpriteLong> numSprite;
  // The plate whose conditions the row shows, found once.
  Ref<EnemyName> parentEnemyNameWindow;
  COMPONENT(EnemyNameBuffListItem, ui::common::DynamicListItem, BIND(enemyCondIcon),
            BIND_OPTIONAL(numSprite));
};

}  // namespace ui::battle
