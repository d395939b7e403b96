#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "app/session/session_types.h"
#include "home/friends/friend_search_window.h"
#include "models/camera/back_ground_sources.h"
#include "net/api/records/user.h"
#include "shared/global/scene_id.h"
#include "ui/parts/menu/menu_title.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

namespace menu {

class Menu_ItemMgr;
class Menu_Status;

// A slide that can bring another part in when it has ended.
class Menu_InOut : public UI_InOut {
 public:
  virtual bool Move(ANIMATION anim, Ref<SceneObject> next_open_menu = {});

 private:
  void EndCallback();

  Ref<SceneObject> m_open_object;
  COMPONENT(Menu_InOut, UI_InOut);
};

// The frame that most screens share: a bar with the title plate, the status panel and the menu
// button, and the main menu that the button opens. It is a sub-scene, which a scene root adds by
// itself, so it exists by the root's `PostStart`.
class Menu : public TSceneBaseBehaviourSingleton<Menu>, public BackGroundMenu {
 public:
  // The types of `SetupOpen`. Any other type hides the menu.
  static constexpr int32_t kWithStatus = 0;
  static constexpr int32_t kWithoutStatus = 1;
  static constexpr int32_t kUnchanged = 2;
  static constexpr int32_t kHidden = 3;

  // One of these two runs after every request to open or close the main menu.
  Action menu_open_callback;
  Action menu_close_callback;
  Action menu_scene_change_callback;
  // False cancels a press of the menu button.
  Callback<bool()> menu_click_prev_callback;

  // The current scene has the menu, and it does not exist yet.
  static bool IsCreate();

  Ref<Menu_Title> title() const { return m_title; }
  Ref<Menu_Status> status() const { return m_status; }
  // Of the main menu.
  bool is_open() const override;

  void SetStatus(const Ptr<proto::UserInfo>& user_info);
  void SetNotification(const Ptr<proto::HomeNotificationInfo>& info);
  void SetTowerID();
  void SetRookie();
  void SetBanner();

  // The frame and the main menu together.
  void OpenMenuItems(ITEM item_type);
  void CloseMenuItems();
  // The frame. The main menu closes with it, but opens with it only at home.
  void AllOpenMenu(bool is_open);
  void SetupOpen(int32_t type, bool is_title_open);
  void Hide();

  bool OpenMenuBtn() { return _OpenMenuBtn(true); }
  bool CloseMenuBtn() { return _OpenMenuBtn(false); }
  void OpenStatus() { _OpenStatus(true); }
  void CloseStatus() { _OpenStatus(false); }
  void OpenMainMenu(ITEM open_sub_menu) { _OpenMainMenu(true, open_sub_menu); }
  void CloseMenu() { _OpenMainMenu(false); }
  void SwitchMenu();
  // Whether a slide has started.
  static bool OpenObj(bool open, Ref<SceneObject> obj);

  void OpenFriendSearchWindow();

 private:
  Routine PostStart() override;
  void SetupScene(SCENE_ID scene_id);
  void ChangeScene();
  void restoreTitle();

  bool _OpenMenuBtn(bool open);
  void _OpenStatus(bool open);
  bool _OpenMenuBar(bool open, bool first);
  void _OpenFilter(bool open);
  void _OpenMainMenu(bool open, ITEM open_sub_menu = ITEM::None);

  void onClick_Menu();
  void OnClick_Eventbanner();

  Ref<SceneObject> m_menu_btn;
  Ref<UI_InOutObject> m_filter;
  Ref<SceneObject> m_menu_bar;
  Ref<Menu_ItemMgr> m_itemm_mgr;
  Ref<Menu_Status> m_status;
  Ref<Menu_Title> m_title;
  bool m_menu_btn_open = false;
  // Made on first use, kept while the menu lives, and destroyed with it.
  LazyWindow<ui::friend_::FriendSearchWindow> m_friend_search_window{"Cmn_WindowSearch01"};
  COMPONENT(Menu, SceneBaseBehaviour,
            BIND(m_menu_btn, m_filter, m_menu_bar, m_itemm_mgr, m_status, m_title),
            HANDLERS(onClick_Menu, OnClick_Eventbanner));
};

}  // namespace menu
