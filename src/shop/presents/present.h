#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/input/relays.h"
#include "home/honors/honor_deck.h"
#include "shop/presents/present_views.h"
#include "ui/sliding/ui_in_out.h"

// A sliding part of the present screen, which moves with the groups that it belongs to.
class Present_InOut : public UI_InOut {
 public:
  NAMED_ENUM(INOUT_TYPE, int32_t, start, box, log);

  using UI_InOut::ChangeInOut;
  // These answer whether the part has acted.
  bool ChangeInOut(INOUT_TYPE group, ANIMATION anim, Action callback);
  bool ChangeHide(INOUT_TYPE group);

 private:
  bool belongsTo(INOUT_TYPE group) const { return std::ranges::count(inout_list, group) > 0; }

  std::vector<INOUT_TYPE> inout_list;
  COMPONENT(Present_InOut, UI_InOut, BIND(inout_list));
};

// The present screen: the box, from which presents are taken, and the history of those taken.
class Present : public TSceneBaseBehaviourSingleton<Present> {
 public:
  // What the player is told after taking presents. Empty when nothing was taken and nothing failed.
  static std::string createGetMessage(const proto::PresentTakeInfo& reply, bool is_all);

  void getPresentCallback(const proto::PresentTakeInfo& reply) { finishTaking(reply, false); }

  void notifyBack() override { returnHome(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  using Group = Present_InOut::INOUT_TYPE;
  enum class UPDATE_TYPE { init, show_box, show_log, none };

  void UpdateInit();
  void initScene();
  void returnHome();

  // The callback runs when every part of the group has arrived.
  void ChangeInOut(Group group, UI_InOut::ANIMATION anim, Action callback = {});
  void InoutCallback();
  void ChangeHide(Group group);
  void enableBtnAll(bool is_enabled);

  void openPresentBox();
  void closePresentBox();
  void showPresentBox() { enableBtnAll(true); }
  void updatePresentBox();
  void openPresentLog();
  void closePresentLog();
  void showPresentLog();
  void updatePresentLog();
  void updatePresentShow();
  void prepLogBtn();
  void prepPresentBtn();

  void OpenFilter();
  void applyFilter(int32_t filter);
  void getAll();
  void getAllCallback(const proto::PresentTakeInfo& reply) { finishTaking(reply, true); }
  void finishTaking(const proto::PresentTakeInfo& reply, bool is_all);
  Routine GetHonorUI(honor::HonorCollect honors);
  Routine announceNewHonors(std::vector<int32_t> ids);
  Routine tellHonorIsOwned(Ptr<const HonorData> honor);

  std::vector<Ref<Present_InOut>> m_inout_list;
  Ref<SceneObject> m_present_box;
  Ref<ui::common::DynamicPicker> m_present_box_list;
  Ref<SceneObject> m_box_no_item_text;
  Ref<SceneObject> m_present_log;
  Ref<ui::common::DynamicPicker> m_present_log_list;
  Ref<SceneObject> m_log_no_item_text;
  Ref<ButtonMessage> m_btn_getall;
  Ref<ButtonMessage> m_btn_filter;
  Ref<ButtonMessage> m_btn_log;
  Ref<Sprite> m_btn_sprite_filter;
  Ref<Sprite> m_btn_sprite_log;
  Ref<Label> m_btn_label_log;
  Ref<Label> m_label_present_num;

  Ref<ui::cmn::PresentFilterPopup> filterPopup;
  Action endInoutCallback;
  int32_t change_inout_num = 0;
  UPDATE_TYPE update_type = UPDATE_TYPE::none;
  COMPONENT(Present, SceneBaseBehaviour,
            BIND(m_inout_list, m_present_box, m_present_box_list, m_box_no_item_text, m_present_log,
                 m_present_log_list, m_log_no_item_text, m_btn_getall, m_btn_filter, m_btn_log,
                 m_btn_sprite_filter, m_btn_sprite_log, m_btn_label_log, m_label_present_num),
            HANDLERS(returnHome, getAll, OpenFilter, closePresentBox, closePresentLog));
};
