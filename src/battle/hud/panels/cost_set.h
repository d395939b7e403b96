#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "shared/global/const.h"
#include "shared/singleton/singleton.h"
#include "ui/gauges/number_tip_sprite.h"

namespace ui::battle {

// The operated commander's cost this turn: one pip per point, the usable and the maximum cost as
// numbers. Spent pips go dark, blocked ones carry a lock, and the pips that the card chosen last
// would spend shine. The numbers are its state; it only reads the hand data.
class CostSet : public TComponentSingleton<CostSet> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_CpBar_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_CpBar_Out_00";
  static constexpr std::string_view COST_HEAL_FX_NAME = "ef_Btl_CostAdd00";
  static constexpr std::string_view COST_ADD_FX_NAME = "ef_Btl_CostAdd00";
  static constexpr std::string_view COST_USE_FX_NAME = "ef_Btl_CostUse00";
  static constexpr std::string_view COST_BLOCK_FX_NAME = "ef_Btl_CostLock00";

  bool initialize();
  void release();
  void clear();
  void updateCost();
  void updateUse();
  void updateState();
  bool playCostUse();
  bool playCostHeal();
  bool playCostAdd();
  bool isCostMax() const;
  bool isCostAdd() const;
  void inout(bool b);
  void SetBuddy(bool is_buddy);
  void notifyRoomComeback() { updateCost(); }
  void setEnableCost(const Ref<Sprite>& cost_img, bool b);
  void setBlockCost(int32_t idx, bool b);

  int32_t usable() const;
  int32_t maximum() const;
  int32_t pipCount() const { return std::ssize(m_cost_imgs); }
  bool isPipLit(int32_t idx) const;
  bool isPipShown(int32_t idx) const;
  bool isPipBlocked(int32_t idx) const;
  const std::vector<Ref<SceneObject>>& effects() const { return m_fx_list; }
  // The pips whose objects carry one of the effects of the list.
  std::vector<int32_t> effectPips() const;

  void onDestroyed() override;

 private:
  void addEffect(int32_t idx, std::string_view name, bool light);

  std::vector<Ref<SceneObject>> m_cost_objs;
  std::vector<Ref<Sprite>> m_cost_imgs;
  Ref<ui::common::NumberTipSpriteLong> m_cost_num;
  Ref<ui::common::NumberTipSpriteLong> m_cost_maxnum;
  Ref<Sprite> m_normal_base;
  Ref<Sprite> m_buddy_base;
  Ref<Animation> m_anim;

  std::vector<Ref<SceneObject>> m_fx_list;
  // The lock of each pip's place, one entry each.
  using StateFx = std::array<Ref<SceneObject>, 1>;
  std::optional<std::array<StateFx, Const::BATTLE5_MEMBER_COST_MAX>> m_state_fxs;

  COMPONENT(CostSet, OZMComponent, BIND(m_cost_objs, m_cost_imgs, m_cost_num, m_cost_maxnum),
            BIND_OPTIONAL(m_normal_base, m_buddy_base, m_anim));
};

}  // namespace ui::battle
