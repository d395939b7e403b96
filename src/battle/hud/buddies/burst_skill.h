#pragma once

#include "battle/state/hands_data.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "shared/masterdata/skill_table.h"
#include "shared/singleton/ozm_component.h"
#include "ui/parts/icons/small_icons.h"

struct BuddyCsvData;

namespace ui::battle {

class BurstSkillSlot;

// One burst skill of the player's first buddy as a button: its icon, what it costs of the burst
// gauge and, while it recharges, the turns left. It greys out while it cannot be used; a tap
// chooses or drops it, a long press explains it.
class BurstSkill : public OZMComponent {
 public:
  static constexpr std::string_view SELECT_FX_NAME = "ef_Btl_TranceAttackSelect00";

  struct TURNCOUNTER_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> num_lbl;
    FIELDS(obj, num_lbl);
  };
  struct GAUGECOST_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> bg_img;
    Ref<Label> num_lbl;
    Color color = kWhite;
    Color over_color{1, 0.35f, 0.35f, 1};
    Color empty_color{0.55f, 0.6f, 0.7f, 1};
    FIELDS(obj, bg_img, num_lbl, color, over_color, empty_color);
  };

  bool initialize(Ref<BurstSkillSlot> parentslot);
  void release();
  void set(int32_t index);
  void clear();
  void update();
  void updateSelect();
  void decide();
  void cancel();
  void setSelectFx(bool b);
  void showSkillInfo(bool is_show);
  void notifyBurstSkillExec();
  void notifyInputStart();
  void setLock(bool b) { m_is_lock = b; }
  bool isLock() const { return m_is_lock; }
  bool isEmpty() const { return m_skill_slot == BATTLE5_BURST_SKILL_SLOT::NONE; }
  bool isAnimEnd() const;

  void onMouseOver();
  void onMouseOut();
  void onClick();

  Ref<ui::common::BurstSkillIcon> icon() const { return m_icon; }
  BATTLE5_BURST_SKILL_SLOT skill_slot() const { return m_skill_slot; }
  Ptr<const SkillCsvData> skill_csvdata() const;
  Ptr<const BuddyCsvData> buddy_csvdata() const;
  Ref<SceneObject> select_fx() const { return m_select_fx; }
  bool isTurnCounterShown() const;
  const std::string& costText() const { return m_gaugecost_grp.num_lbl->text(); }
  Color costColor() const { return m_gaugecost_grp.num_lbl->color(); }

  void onFrame() override;
  void onDestroyed() override;

 private:
  // The skill of the first buddy at this slot, or none.
  ::battle::HandsData::BuddySlot::BUDDY::Skill* skill() const;

  Ref<ui::common::BurstSkillIcon> m_icon;
  Ref<Sprite> m_bg_img;
  TURNCOUNTER_GROUP m_turncouter_grp;
  GAUGECOST_GROUP m_gaugecost_grp;
  Vec3 m_skillinfo_pos{};
  Ref<BurstSkillSlot> m_parentslot;
  BATTLE5_BURST_SKILL_SLOT m_skill_slot = BATTLE5_BURST_SKILL_SLOT::NONE;
  bool m_update_skillinfo = false;
  bool m_is_long_press = false;  // the press showed the skill, so its end is no tap
  bool m_is_lock = true;
  Ref<SceneObject> m_select_fx;

  COMPONENT(BurstSkill, OZMComponent, BIND(m_icon, m_bg_img, m_turncouter_grp, m_gaugecost_grp),
            BIND_OPTIONAL(m_skillinfo_pos), HANDLERS(onMouseOver, onMouseOut, onClick));
};

}  // namespace ui::battle
