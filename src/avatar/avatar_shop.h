/*
 * Lays out the avatar parts shop: a scene that switches between three views, the lists shown in
 * them and the buttons around them. AvatarShop keeps the current view and series id, while
 * AvatarShopList keeps the entries on sale and the four popup windows. Rows hold a reference to
 * their list, and the side button opens the sort window through it. AvatarShopSeriesWindow also
 * goes back to AvatarShopList to open the purchase and reward windows, so the list is the common
 * way to them.
 */
#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "models/avatar_mgr.h"
#include "shared/global/date_time.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

// Forward declarations have to do for the windows: their own header includes this one for
// AvatarShopList::Data, so including it here would make a circle.
class AvatarShop;
class AvatarShopBackBtn;
class AvatarShopList;
class AvatarShopSeriesList;
class AvatarShopSideBtn;
class AvatarShopPurchaseWindow;
class AvatarShopSeriesWindow;
class AvatarShopSortWindow;
class AvatarShopCompRewardWindow;
namespace proto {
struct ItemShowReceiveData;
}

namespace avatar {
// What the player holds of a price's currency.
int32_t held(PAY_TYPE pay_type, int32_t pay_typeid);
// Judges one whole way to pay, an entry of sales_list, and not a single price inside it.
bool isAffordable(const proto::AvatarShopLineupSalesInfoList& option);
}  // namespace avatar

// Sells avatar parts: the current series, the older series and the parts of one of them.
class AvatarShop : public SceneBaseBehaviour {
 public:
  NAMED_ENUM(ShowType, int32_t, NEW, OLD_SERIES, OLD_PARTS);

  static Ref<AvatarShop> getInstance();

  void open();
  void close();
  void changeShowType(ShowType show_type);
  void onShowOldSeriesList() { changeShowType(ShowType::OLD_SERIES); }
  void onClickSeries(int32_t series_id);
  void notifyBack() override;
  ShowType _current_show_type() const { return m_current_show_type; }
  int32_t _current_show_series_id() const { return m_current_show_series_id; }
  // The item holdings have come: the lineup is asked for next.
  void onGetItemData(const Ptr<proto::ItemShowReceiveData>& data);

  void onDestroyed() override;

 private:
  Routine PostStart() override;
  void onShopShow();

  Ref<AvatarShopBackBtn> m_back_btn;
  Ref<AvatarShopSideBtn> m_side_btn;
  Ref<UI_InOutObject> m_old_series_btn;
  Ref<AvatarShopList> m_shop_list;
  Ref<AvatarShopSeriesList> m_shop_series_list;
  // These two are plain state and not part of BIND, so they start from the defaults given here.
  ShowType m_current_show_type = ShowType::NEW;
  int32_t m_current_show_series_id = 0;
  COMPONENT(AvatarShop, SceneBaseBehaviour,
            BIND(m_back_btn, m_side_btn, m_old_series_btn, m_shop_list, m_shop_series_list),
            HANDLERS(onShowOldSeriesList));
};

// The parts on sale in one view of the shop.
class AvatarShopList : public UI_InOutObject {
 public:
  // The lineup info is held by value, the table rows by shared pointer. Either row may be null:
  // the purchase window checks parts_csv_data, the series window checks series_comp_csv_data, and
  // a purchase started from the series window passes no series row at all.
  struct Data {
    proto::AvatarShopLineupInfo info;
    Ptr<const AvatarPartsCsvData> parts_csv_data;
    Ptr<const AvatarSeriesCompleteCsvData> series_comp_csv_data;
  };

  void setItem();
  void dispEmptyList(chr::DravelTypeMask sort_dravel_mask, chr::SlotMask sort_slot_mask,
                     AvatarShop::ShowType show_type);
  // Entries are known by part id, the same id that the purchase window sends to buy.
  void onRemoveLineupInfo(int32_t parts_id);
  void onChangeSort() { setItem(); }
  // The callback gets true after a purchase and false when the window closes without one. It is
  // not called when the purchase brings result rewards, because the window then drops it and
  // changes scene.
  void openPurchaseWindow(const Data& data, Callback<void(bool)> close_callback);
  void openSeriesWindow(const Data& data);
  void openSortWindow();
  // The callback runs once, as the window closes; the series window uses it to show itself again.
  void openCompRewardWindow(const AvatarSeriesCompleteCsvData::CompleteReward& reward_data,
                            Action close_callback);
  // Returns the list's own vector, so references to its entries do not outlive a rebuild of the
  // lineup.
  const std::vector<Data>& mp_lineup_list() const { return m_lineup_list; }
  // A sphere's skill texts are worked out before its reward is shown; `callback` runs either way.
  void CacheSkillParameterIfSphereReward(const AvatarSeriesCompleteCsvData::CompleteReward& reward,
                                         Action callback);
  void OpenCompRewardWindowImpl(const AvatarSeriesCompleteCsvData::CompleteReward& reward_data,
                                Action close_callback);

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  // Commander types first, then slots, the same order as in dispEmptyList.
  std::pair<chr::DravelTypeMask, chr::SlotMask> masks() const;

  Ref<ui::common::DynamicPicker> m_picker;
  Ref<SceneObject> m_empty_obj;
  Ref<Label> m_empty_lbl;
  LazyWindow<AvatarShopPurchaseWindow> m_purchase_window{"Avatar_Window03"};
  LazyWindow<AvatarShopSeriesWindow> m_series_window{"Avatar_Window04"};
  LazyWindow<AvatarShopSortWindow> m_sort_window{"Avatar_Window02"};
  LazyWindow<AvatarShopCompRewardWindow> m_comp_reward_window{"Avatar_Window05"};
  std::vector<Data> m_lineup_list;
  COMPONENT(AvatarShopList, UI_InOutObject, BIND(m_picker, m_empty_obj, m_empty_lbl));
};

// One part on sale.
class AvatarShopListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void setTimer();
  void onClickPurchase();
  void onClickSeries();

  void onCreate() override;
  void onDestroyed() override;
  void onFrame() override;

 private:
  const AvatarShopList::Data* entry() const;

  Ref<AvatarShopList> m_admin;
  Ref<Label> m_name_label;
  Ref<Label> m_text_label;
  Ref<Label> m_timer_label;
  Ref<Label> m_timer_text_label;
  Ref<TextureWidget> m_avatar_tex;
  std::vector<Ref<Sprite>> m_equip_job_icons;
  std::vector<Ref<Sprite>> m_equip_slot_icons;
  Ref<SceneObject> m_series_btn_group;
  Ref<SceneObject> m_exchange_btn_group;
  Ref<Label> m_exchange_btn_label;
  Ref<SceneObject> m_new_icon_link;
  Ref<Sprite> m_button_sprite;
  DateTime m_update_time;
  bool m_is_timeout = true;
  Ref<SceneObject> m_new_icon;
  // The buy label's outline: red when the player can pay, blue when not.
  Color ColorBlue;
  Color ColorRed;
  COMPONENT(AvatarShopListItem, DynamicPickerItem,
            BIND(m_admin, m_name_label, m_text_label, m_timer_label, m_timer_text_label,
                 m_avatar_tex, m_equip_job_icons, m_equip_slot_icons, m_series_btn_group,
                 m_exchange_btn_group, m_exchange_btn_label, m_new_icon_link, m_button_sprite),
            HANDLERS(onClickPurchase, onClickSeries));
};

// The older series, to open one.
class AvatarShopSeriesList : public UI_InOutObject {
 public:
  struct Data {
    Ptr<const AvatarSeriesCsvData> series_data;
  };

  void setItem();
  void focusSeries(int32_t seriesId);
  void onClickSeries(int32_t series_id);
  const std::vector<Data>& mp_lineup_list() const { return m_lineup_list; }

 private:
  Ref<ui::common::DynamicPicker> m_picker;
  Ref<SceneObject> m_empty_obj;
  Ref<Label> m_empty_lbl;
  std::vector<Data> m_lineup_list;
  COMPONENT(AvatarShopSeriesList, UI_InOutObject, BIND(m_picker, m_empty_obj, m_empty_lbl));
};

// One older series as a row. It binds no handlers, unlike AvatarShopListItem: a tap reaches it
// through notifyClick.
class AvatarShopSeriesListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifyClick(bool is_click) override;

 private:
  Ref<AvatarShopSeriesList> m_admin;
  Ref<Label> m_name_label;
  COMPONENT(AvatarShopSeriesListItem, DynamicPickerItem, BIND(m_admin, m_name_label));
};

// The shop reference is not in BIND, so initialize() has to run before the first click.
class AvatarShopBackBtn : public UI_InOutObject {
 public:
  void initialize(Ref<AvatarShop> shop) { m_scene_base = shop; }
  void onClick();

 private:
  Ref<AvatarShop> m_scene_base;
  COMPONENT(AvatarShopBackBtn, UI_InOutObject, HANDLERS(onClick));
};

// Uses the bound list without a null check, so the binding must be in place before a click.
class AvatarShopSideBtn : public UI_InOutObject {
 public:
  void onClick() { m_shop_list->openSortWindow(); }

 private:
  Ref<AvatarShopList> m_shop_list;
  COMPONENT(AvatarShopSideBtn, UI_InOutObject, BIND(m_shop_list), HANDLERS(onClick));
};
