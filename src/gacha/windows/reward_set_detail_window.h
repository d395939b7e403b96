#pragma once

#include "engine/widgets/label.h"
#include "gacha/windows/reward_info_opener.h"
#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

// Lists every reward of a set, such as one entry of an exchange; holding a row shows that reward.
class CmnRewardSetDetailWindow : public ui::cmn::CmnWindowBase {
 public:
  void SetTitleLabel(const std::string& title_text) { m_title_label->set_text(title_text); }
  // Before the window opens.
  void SetLineupInteriorInfos(std::vector<proto::RewardInfo> reward_infos) {
    m_reward_infos = std::move(reward_infos);
  }
  std::optional<proto::RewardInfo> GetLineupRewardInfo(int32_t index) const;
  void OnOpenInfoWindow(int32_t index);
  void OnCloseButton() { Close(); }
  bool NotifyBack() override;

 private:
  void DoOpen() override;

  Ref<Label> m_title_label;
  Ref<ui::common::DynamicList> m_item_list;
  std::vector<proto::RewardInfo> m_reward_infos;
  RewardInfoOpener m_info{ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE};
  COMPONENT(CmnRewardSetDetailWindow, CmnWindowBase, BIND(m_title_label, m_item_list),
            HANDLERS(OnCloseButton));
};

// One reward of the set. A touch that stays on it for a moment opens the reward's information.
class CmnRewardSetDetailWindowListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;
  void onFrame() override;
  void notifyPress(bool hit) override;
  void notifyRelease(bool) override { m_is_over = false; }
  void notifyMouseOut() override { m_is_over = false; }
  void notifyScroll() override;

 private:
  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<SceneObject> m_back_obj;
  Ref<Label> m_name_label;
  bool m_is_over = false;
  Vec3 m_press_pos{};
  COMPONENT(CmnRewardSetDetailWindowListItem, DynamicListItem,
            BIND(m_reward_icon, m_back_obj, m_name_label));
};
