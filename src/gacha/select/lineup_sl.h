#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/gacha/catalogue.h"
#include "net/api/records/offer.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

// The scene of a summon whose prizes the player picks: the gacha, its selectable lineup, and the
// choice, which outlives the scene so that the draw can send it.
class LineupSl : public TSceneBaseBehaviourSingleton<LineupSl> {
 public:
  using Lineup = std::vector<proto::GachaLineupInfo>;

  // The gacha of that commander type in the group of the gacha scene's category, kept as
  // `_gacha_info`; nothing, and `_gacha_info` unchanged, when there is none.
  std::optional<proto::GachaInfo> getDravelTypeGachaInfo(GACHA_DRAVEL_SELECT_TYPE type,
                                                         int32_t groupid);
  // Empties the choice and takes the gacha's lineup from the gacha manager.
  bool InitializeGachaLineup();
  // The first chosen entry of the same prize, or -1.
  static int32_t findSelectLineupIndex(const proto::GachaLineupInfo& info);
  static void addCard(const proto::GachaLineupInfo& info) { m_select_info_list.push_back(info); }
  static void removeCard(int32_t index);
  void autoSelect();

  static Lineup& _select_lineup() { return m_select_info_list; }
  const Ptr<proto::GachaSelectLineupShowReceiveData>& _lineup() const { return m_lineup; }
  const std::optional<proto::GachaInfo>& _gacha_info() const { return m_gacha_info; }
  void set_gacha_info(proto::GachaInfo info) { m_gacha_info = std::move(info); }

  void onCreate() override;

 private:
  static inline Lineup m_select_info_list;
  Ptr<proto::GachaSelectLineupShowReceiveData> m_lineup;
  std::optional<proto::GachaInfo> m_gacha_info;
  COMPONENT(LineupSl, SceneBaseBehaviour);
};

// The lineup of a summon whose prizes the player picks, beside what is chosen so far.
class LineupSelectWindow : public TComponentSingleton<LineupSelectWindow> {
 public:
  NAMED_ENUM(ErrorType, int32_t, LINEUP_CONFIRM, LAST_TIME_LINEUP);

  void open(const std::optional<proto::GachaInfo>& info);
  void close();
  void notifyBack();
  void updateList();
  void Add(const proto::GachaLineupInfo& info);
  void Remove(int32_t index);
  void openErrorWindow(ErrorType error);
  bool _is_open() const { return m_is_open; }

  void onFirstFrame() override;

 private:
  void OnConfirmButton();
  void OnAutoSelButton();
  void OnLastTimeButton();
  void OnCloseButton() { close(); }
  void slideParts(UI_InOut::ANIMATION anim);

  // The parts that slide in on open and out on close.
  std::vector<Ref<UI_InOut>> m_inouts;
  Ref<ui::common::DynamicList> m_select_lineup_list;
  Ref<ui::common::DynamicList> m_confirm_lineup_list;
  Ref<Label> m_sel_count_lbl;
  int32_t m_user_select_max = 0;
  bool m_is_open = false;
  COMPONENT(LineupSelectWindow, OZMComponent,
            BIND(m_inouts, m_select_lineup_list, m_confirm_lineup_list, m_sel_count_lbl),
            HANDLERS(OnConfirmButton, OnAutoSelButton, OnLastTimeButton, OnCloseButton));
};

namespace ui::gacha {

// A chosen prize: a tap takes it out, a long press shows it.
class LineupConfirmListItem : public GachaCheckWindowListItem {
 public:
  void notifyClick(bool is_click) override;

 protected:
  void setCardIcon() override;
  void onLongPress() override { openInfo(); }
  // Shows the row's prize in the view of its kind.
  virtual void openInfo();
  virtual void openCardInfo(const proto::RewardInfo& reward);
  virtual void openSphrInfo(const proto::RewardInfo& reward);
  virtual void openBuddyInfo(const proto::RewardInfo& reward);
  virtual void openItemInfo(const proto::RewardInfo& reward);
  // The row's prize: here, that of the chosen entry at the row's index.
  virtual std::optional<proto::RewardInfo> getRewardInfo() const;
  // The prize and whether the player has it yet.
  void showEntry(const proto::GachaLineupInfo& entry);

  Ref<SceneObject> m_acquired_icon;
  // Made behind the screen's plain wall.
  LazyWindow<GachaLineupItemInfoWindow> m_item_info_window{
      "Gacha_WindowInfo", {Global::ANCHOR::C, Global::LAYER::N}, LoadingWall::Plain};
  COMPONENT(LineupConfirmListItem, GachaCheckWindowListItem, BIND(m_acquired_icon));

 private:
  std::optional<proto::GachaLineupInfo> chosenEntry() const;
};

// A prize of the lineup: a tap chooses it, or takes it out again.
class LineupSelectListItem : public LineupConfirmListItem {
 public:
  void notifyClick(bool is_click) override;

 protected:
  void setCardIcon() override;
  std::optional<proto::RewardInfo> getRewardInfo() const override;

 private:
  std::optional<proto::GachaLineupInfo> lineupEntry() const;
  // Sets the colour on the row's colour changer and on every one below it. An icon that arrives
  // later brings a changer of its own, which takes the colour when it is there.
  void tint(Color color);
  void OnIconArrived();

  bool m_is_select = false;
  Ref<SceneObject> m_select_icon;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_enable_color = kWhite;
  Color m_disable_color{0.5f, 0.5f, 0.5f, 1};
  COMPONENT(LineupSelectListItem, LineupConfirmListItem, BIND(m_select_icon, m_color_change));
};

}  // namespace ui::gacha
