#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/reward.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace results {
class ResultData;
}

namespace ui::cmn {

// Shows a row of rewards: "Cmn_WindowBonus". After a tap it says when they went to the present box,
// announces the honors among them, and closes.
class CmnWindowBonus : public CmnWindowBase {
 public:
  // The bonus rewards of a finished play, under a heading for its kind.
  bool setReward(const results::ResultData& data);
  bool setReward(std::string_view msg, const proto::ResultRewardInfo& reward) {
    return _setReward(msg, {&reward, 1}, false);
  }
  virtual bool _setReward(std::string_view msg, std::span<const proto::ResultRewardInfo> rewards,
                          bool is_send_present);
  // Whether the captions name the items. For the rewards that are set after it.
  void setVisibleRewardName(bool is_visible) { m_is_visible_name = is_visible; }
  // It has something to show.
  bool isValid() const { return m_step != STEP::NONE; }

  bool NotifyBack() override { return false; }
  void onFrame() override;

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;

 private:
  enum class STEP { NONE, DISP, DISP_END, LOAD, MSG, HONOR };

  void onClick();
  void addIcon(const proto::RewardInfo& reward, float offset);
  std::string captionOf(const proto::RewardInfo& reward) const;
  void showBelt();
  void finish();

  Ref<Label> m_msg_lbl;
  // Copied for each reward, with its caption (its first label) and its "ItemBase", from the middle
  // of the row.
  Ref<common::RewardIcon> m_reward_icon;
  float m_reward_icon_space = 140;
  bool m_is_send_present = false;
  STEP m_step = STEP::NONE;
  std::vector<Ref<common::RewardIcon>> m_reward_icons;
  Ref<CmnBeltWindow> m_belt_wnd;
  std::vector<int32_t> m_honor_ids;
  bool m_is_visible_name = false;
  COMPONENT(CmnWindowBonus, CmnWindowBase, BIND(m_msg_lbl, m_reward_icon, m_reward_icon_space),
            HANDLERS(onClick));
};

}  // namespace ui::cmn
