#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/lazy_window.h"

struct SkillCsvData;
struct SphrCsvData;

// Names and describes one reward, for any screen: "Gacha_WindowInfo".
class GachaLineupItemInfoWindow : public ui::cmn::CmnWindowBase {
 public:
  // Who may equip a sphere, and what its skill costs.
  struct Sphere {
    Ref<SceneObject> sceneobject;
    // By commander type. A sprite's name ends in 01 when that type may not equip the sphere, and
    // else in 00.
    std::vector<Ref<Sprite>> equip_job_icons;
    Ref<Label> cost_label;

    // Shown only when there are both.
    void setData(const Ptr<const SphrCsvData>& sphr_csv_data,
                 const Ptr<const SkillCsvData>& skill_csv_data) const;
    void setVisible(bool visible) const { sceneobject->setActive(visible); }
    FIELDS(sceneobject, equip_job_icons, cost_label);
  };

  // The callback runs once, when the player closes the window.
  void open(const proto::RewardInfo& reward_info, Action callback = {});
  // An unknown item opens nothing.
  void openItemInfo(int32_t item_id, Action callback = {});
  void onCloseButton();

 private:
  void DoNotifyBack() override;
  void showSphere(const proto::RewardInfo& reward_info);
  // The window and its body are shown while what they show is set.
  void showBody();
  // The body waits hidden for the open clip, which brings it out; an open window keeps it shown.
  void openBody();

  // The window's body: on while the contents are set, off until the open clip begins.
  Ref<SceneObject> m_scale_obj;
  Ref<Label> m_name_label;
  Ref<Label> m_text_label;
  Ref<ui::common::RewardIcon> m_reward_icon;
  Sphere m_sphere;
  Action callbackFinish;
  COMPONENT(GachaLineupItemInfoWindow, CmnWindowBase,
            BIND(m_scale_obj, m_name_label, m_text_label, m_reward_icon, m_sphere),
            HANDLERS(onCloseButton));
};

// Opens the details of a reward, for its icon: <HeldReward> calls it when that is held.
class RewardItemInfoOpenWindow : public OZMComponent {
 public:
  void OpenInfoAsync() { OnOpenInfoWindow(rewardIcons->reward_info()); }
  void OnOpenInfoWindow(const std::optional<proto::RewardInfo>& rewardInfo);

 private:
  Ref<ui::common::RewardIcon> rewardIcons;
  LazyWindow<GachaLineupItemInfoWindow> itemInfoWindow{"Gacha_WindowInfo",
                                                       {Global::ANCHOR::C, Global::LAYER::FX2}};
  COMPONENT(RewardItemInfoOpenWindow, OZMComponent, BIND(rewardIcons), HANDLERS(OpenInfoAsync));
};
