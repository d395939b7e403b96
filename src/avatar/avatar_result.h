#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "avatar/avatar_shop_windows.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "fx/runtime/zob_fx.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"

class AvatarResult;

class AvatarResultBackBtn : public UI_InOutObject {
 public:
  void initialize(Ref<AvatarResult> result) { m_scene_base = result; }
  void onClick();

 private:
  Ref<AvatarResult> m_scene_base;
  COMPONENT(AvatarResultBackBtn, UI_InOutObject, HANDLERS(onClick));
};

class AvatarResultPBoxBtn : public UI_InOutObject {
 public:
  void initialize(Ref<AvatarResult> result) { m_scene_base = result; }
  void onClick();

 private:
  Ref<AvatarResult> m_scene_base;
  COMPONENT(AvatarResultPBoxBtn, UI_InOutObject, HANDLERS(onClick));
};

// Every reward that the purchase brought.
class AvatarResultList : public UI_InOutObject {
 public:
  void setItem();

 private:
  Ref<ui::common::DynamicPicker> m_picker;
  COMPONENT(AvatarResultList, UI_InOutObject, BIND(m_picker));
};

class AvatarResultListItem : public ui::common::DynamicPickerItem {
 public:
  // Who may equip a sphere reward, and what its skill costs.
  struct Sphere : AvatarShopCompRewardWindow::Sphere {
    // Hidden for a sphere without its rows.
    void setData(const proto::RewardInfo& reward_data) const;
  };

  bool updateItem() override;
  void onEnabled() override;
  // The sphere's skill numbers are fetched first, on this row once it runs.
  void SetSphereData(const proto::RewardInfo& info);
  void CacheSkillParameterIfSphereReward(const proto::RewardInfo& info,
                                         Callback<void(bool)> callback);

 private:
  struct WaitingCache {
    proto::RewardInfo info;
    Callback<void(bool)> callback;
  };

  Ref<Label> m_name_label;
  Ref<Label> m_text_label;
  Sphere m_sphere;
  Ref<ui::common::RewardIcon> m_reward_icon;
  // A sphere filled in while the list was hidden, whose fetch waits for the row to show.
  std::optional<WaitingCache> m_waiting_cache;
  COMPONENT(AvatarResultListItem, DynamicPickerItem,
            BIND(m_name_label, m_text_label, m_sphere, m_reward_icon));
};

// Presents the rewards one by one, each until a tap.
class AvatarResultReward : public UI_InOutObject {
 public:
  static constexpr int32_t BondsPointIconID = 10020;
  static constexpr int32_t GoldIconID = 10030;
  static constexpr int32_t CrystalIconID = 10050;

  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void open(int32_t idx);

  void onFrame() override;
  void onDestroyed() override;

 private:
  void destroyEffect();
  void show(Ptr<Texture> texture, std::string name);

  Ref<TextureWidget> m_icon_tex;
  Ref<Label> m_name_label;
  Ref<zorbe::zobFX> m_fx;
  Action m_end_callback;
  int32_t m_idx = 0;
  COMPONENT(AvatarResultReward, UI_InOutObject, BIND(m_icon_tex, m_name_label));
};

// After a purchase that completed a series: its rewards, and the ways on.
class AvatarResult : public SceneBaseBehaviour {
 public:
  void open();
  void close();
  void notifyBack() override;
  void notifyPBox();

  void onDestroyed() override;

 private:
  Routine PostStart() override;
  void OnUpdate() override;

  Ref<AvatarResultBackBtn> m_back_btn;
  Ref<AvatarResultPBoxBtn> m_pbox_btn;
  Ref<AvatarResultList> m_result_list;
  Ref<AvatarResultReward> m_reward;
  bool m_is_open_wait = false;
  COMPONENT(AvatarResult, SceneBaseBehaviour,
            BIND(m_back_btn, m_pbox_btn, m_result_list, m_reward));
};
