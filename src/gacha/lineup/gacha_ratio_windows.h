#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/gacha/catalogue.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/label_clip.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/lazy_window.h"

namespace ui::gacha {

// The odds of one lineup of a gacha, prize by prize and summed by rarity:
// "Gacha_WindowPercentage01".
class GachaUnitRatioWindow : public cmn::CmnWindowBase {
 public:
  // Odds, in 1/100000 of a percent, as a percentage rounded up to one decimal. It is counted in
  // whole tenths: 30000 is 0.3, where a float's 0.3 would round up to 0.4.
  static double getRarityOdd(int64_t odds) {
    constexpr int64_t kPerTenth = 10000;
    return static_cast<double>(odds / kPerTenth + (odds % kPerTenth > 0 ? 1 : 0)) / 10;
  }
  // The summary of the summed odds by rarity, for cards, buddies and spheres.
  static std::string rarityRatioText(const proto::GachaLineupOddsInfo& lineup);
  void setRarityRatioLabel() { m_rarity_ratio_lbl->set_text(rarityRatioText(m_odd_info)); }

  // Of the odds that the gacha manager holds; without them, or past the last lineup, the window
  // stays as it was.
  void open(int32_t lineup_idx);
  const proto::GachaLineupOddsInfo& oddInfo() const { return m_odd_info; }

 private:
  void DoNotifyBack() override { OnCloseButton(); }
  void DoOpen() override { startRoutine(SetUnitRatioList()); }
  // Fills the list once it is shown, as a hidden list measures nothing.
  Routine SetUnitRatioList();
  void OnCloseButton();

  Ref<Label> m_window_title_lbl;
  Ref<Label> m_rarity_ratio_lbl;
  Ref<common::DynamicList> m_unit_ratio_list;
  Ref<common::LabelClip> m_lbl_clip;
  proto::GachaLineupOddsInfo m_odd_info;

 public:
  // Run once, by the close button or the back key, then cleared.
  Event<> close_callback;

 private:
  COMPONENT(GachaUnitRatioWindow, CmnWindowBase,
            BIND(m_window_title_lbl, m_rarity_ratio_lbl, m_unit_ratio_list),
            BIND_OPTIONAL(m_lbl_clip), HANDLERS(OnCloseButton));
};

// One prize and its odds: what it is, whether the player has it, and for a card its fame and love.
class GachaUnitRatioListItem : public common::DynamicListItem {
 public:
  // The lineup that every row reads; the window sets it before it fills its list.
  static proto::GachaLineupOddsInfo lineupOddsInfo;

  bool updateItem() override;

 private:
  void showCard(const proto::GachaPrizeOddsInfo& prize, const CardCsvData& row);
  void showOther(const std::string& name, const std::string& rarity);

  Ref<Sprite> m_element_icon;
  Ref<Sprite> m_job_icon;
  Ref<Label> m_rarity_lbl;
  Ref<Label> m_unit_name;
  Ref<Sprite> m_get_icon;
  Ref<Label> m_fame_lbl;
  Ref<SceneObject> m_fame_icon;
  Ref<Label> m_love_lbl;
  Ref<Label> m_ratio_lbl;
  COMPONENT(GachaUnitRatioListItem, DynamicListItem,
            BIND(m_element_icon, m_job_icon, m_rarity_lbl, m_unit_name, m_get_icon, m_fame_lbl,
                 m_fame_icon, m_love_lbl, m_ratio_lbl));
};

class GachaUnitRatioMessageList;

// The lineups of a gacha that has several, each a button to its odds: "Gacha_WindowPercentage02".
class GachaUnitRatioWindow02 : public cmn::CmnWindowBase {
 public:
  // Fills the window from the odds that the gacha manager holds, once its list is shown; the
  // opener opens the window and calls it right after.
  void setMessage();
  void onOpenRatioWindow(int32_t index);

 private:
  void DoNotifyBack() override { OnCloseButton(); }
  void OnCloseButton();
  Routine OnSetMessage();

  Ref<Label> m_window_title_lbl;
  Ref<GachaUnitRatioMessageList> message_list;
  LazyWindow<GachaUnitRatioWindow> unitRatioWindow{"Gacha_WindowPercentage03"};

 public:
  // Run once, by the close button or the back key, then cleared.
  Event<> close_callback;

 private:
  COMPONENT(GachaUnitRatioWindow02, CmnWindowBase, BIND(m_window_title_lbl, message_list),
            HANDLERS(OnCloseButton));
};

// A button that opens the odds of one lineup. It passes every touch on to its list, so that a drag
// that starts on it scrolls the list. A name too long for the button shrinks its label evenly.
class GachaUnitRatioMessageBtn : public OZMComponent {
 public:
  void setBtnName(const std::string& name);
  void set_parent_list(Ref<GachaUnitRatioMessageList> list) { m_parent_list = list; }

  void onCreate() override;

 private:
  void onClick();
  void onMouseOver();
  void onMouseOut();
  void onPress();
  void onRelease();
  void onDoubleClick();

  Ref<Label> m_btn_name;
  Ref<SceneObject> m_btn_obj;
  Ref<GachaUnitRatioMessageList> m_parent_list;
  // The label's scale as the template made it: its size for a name that fits.
  Vec3 defaultScale{1};

 public:
  int32_t index = 0;
  Event<int32_t> click_callback;

 private:
  COMPONENT(GachaUnitRatioMessageBtn, OZMComponent, BIND(m_btn_name, m_btn_obj),
            HANDLERS(onClick, onMouseOver, onMouseOut, onPress, onRelease, onDoubleClick));
};

// The explanation of the odds with a button for each lineup below it, scrolling together.
class GachaUnitRatioMessageList : public common::CtrlClip {
 public:
  void clearMessage();
  void setMessage(const std::string& text) { m_message_lbl->set_text(text); }
  void addButton(const std::string& name, Callback<void(int32_t)> callback);
  // Measures the content afresh and shows its top.
  void updateMessageItem();
  void calcLength() override;
  const std::vector<Ref<GachaUnitRatioMessageBtn>>& buttons() const { return m_btn_list; }

  void onCreate() override;

 private:
  Ref<common::CtrlClipItem> m_clip_item;
  Ref<Label> m_message_lbl;
  int32_t m_line_h = 24;
  Ref<GachaUnitRatioMessageBtn> m_base_btn;
  int32_t m_button_h = 56;
  int32_t m_btn_top_offset = 16;
  int32_t m_offset_y = 10;
  std::vector<Ref<GachaUnitRatioMessageBtn>> m_btn_list;
  COMPONENT(GachaUnitRatioMessageList, CtrlClip,
            BIND(m_clip_item, m_message_lbl, m_line_h, m_base_btn, m_button_h, m_btn_top_offset,
                 m_offset_y));
};

}  // namespace ui::gacha
