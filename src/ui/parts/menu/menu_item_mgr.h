#pragma once

#include "app/session/session_types.h"
#include "net/api/core/home.h"
#include "ui/sliding/ui_in_out.h"

namespace engine {
class Sprite;
class TextureWidget;
}  // namespace engine

namespace menu {

class Menu_ItemMgr;

// These leave a part alone that is there already.
void slideIn(Ref<UI_InOut> part);
void slideOut(Ref<UI_InOut> part);

// A main button of the menu, and the panels that slide in while it is selected.
class Menu_Item : public OZMComponent {
 public:
  using Notification = proto::HomeNotificationInfo;

  void set_mgr(Ref<Menu_ItemMgr> mgr) { m_mgr = mgr; }
  bool is_open() const { return m_open; }
  bool selected() const { return m_selected; }
  // `next` is the item that is being selected.
  void Select(bool sel, Ref<Menu_Item> next);
  void Open();
  void Close();

  // Before it is selected because it was the last in the previous scene.
  virtual void FirstStart() {}
  virtual void Show();
  virtual void Hide();
  virtual void SetPage(int32_t /*page*/) {}

 protected:
  virtual void SelectItem(bool sel, Ref<Menu_Item> next);

 public:
  virtual void SetNotification(const Notification& /*info*/) {}
  virtual void HideNotification() {}
  virtual void SetTowerID() {}
  virtual void SetChallenge(int32_t /*num*/) {}
  virtual void SetBanner() {}

 protected:
  virtual void OpenMenu();
  virtual bool isPlaying() const;
  virtual void CloseMenu();
  virtual void onClickPlaySE();
  virtual void onClickPlayLockSE();
  virtual void onClickMain();
  void SetMainMenuTex(bool sel);

  Ref<Sprite> m_main_menu;
  std::vector<Ref<UI_InOut>> m_sub_menu;
  Ref<Menu_ItemMgr> m_mgr;

 private:
  bool m_open = false;
  bool m_selected = false;
  COMPONENT(Menu_Item, OZMComponent, BIND(m_main_menu), BIND_OPTIONAL(m_sub_menu),
            HANDLERS(onClickMain));
};

// The main menu: the row of items, at most one of them selected, and the buttons beside it.
class Menu_ItemMgr : public OZMComponent {
 public:
  static constexpr int32_t kKeepPage = -1;

  bool is_open() const { return m_open; }
  ITEM select_item_idx() const { return m_select_item_idx; }

  // With `None` it comes back to the item that was used last.
  void Open(ITEM open_sub_menu);
  void Close();
  void Hide();
  // Only while it is open.
  void SelectItem(ITEM open_sub_menu, int32_t page);
  void SelectItem(Ref<Menu_Item> item, int32_t page);

  // While an event runs, its banner shares the place of the quest and arena buttons.
  void SetEventObj(const std::optional<proto::HomeEventInfo>& info);
  void SetNotification(const Ptr<proto::HomeNotificationInfo>& info);
  void HideNotification();
  void SetTowerID();
  void SetChallenge(int32_t num);
  void SetBanner();

  void onCreate() override;

 private:
  Ref<Menu_Item> itemAt(ITEM item) const;
  // The item that is selected now; after an empty selection `m_select_item` is no longer it.
  Ref<Menu_Item> selectedItem() const;
  static bool isEventMode(const std::optional<proto::HomeEventInfo>& info);

  std::vector<Ref<Menu_Item>> m_items;
  Ref<UI_InOut> m_present_btn;
  // Driven by the shop's own screens, not by the menu.
  Ref<UI_InOut> m_shop_btn;
  Ref<SceneObject> m_event_btn;
  Ref<UI_InOut> m_eventSub_btn;
  Ref<TextureWidget> m_mainEventTex;
  Ref<TextureWidget> m_subEventTex;
  Ref<SceneObject> questBtn;
  Ref<SceneObject> arenaBtn;
  Ref<SceneObject> eventQuestBtn;
  Ref<SceneObject> eventArenaBtn;
  Ref<Menu_Item> m_select_item;
  ITEM m_select_item_idx = ITEM::None;
  Ref<UI_InOut> m_inout;
  bool m_open = false;
  COMPONENT(Menu_ItemMgr, OZMComponent,
            BIND(m_items, m_present_btn, m_event_btn, m_eventSub_btn, m_mainEventTex, m_subEventTex,
                 questBtn, arenaBtn, eventQuestBtn, eventArenaBtn),
            BIND_OPTIONAL(m_shop_btn));
};

}  // namespace menu
