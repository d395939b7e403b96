#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/anim/animation.h"
#include "home/chat/chat_stamp_mgr.h"
#include "rules/battle_enums.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/page_mark.h"

namespace engine {
class ButtonMessage;
class Label;
}  // namespace engine

namespace ui::common {
class ChatCategoryImage;
class ChatSelectIcon;
}  // namespace ui::common

class MultiItemList;

// One stamp of a page: a press, a release and a click, and a long press that gives no click.
class MultiItemListTouchControl : public OZMComponent {
 public:
  using SlotAction = Callback<void(int32_t)>;
  static constexpr double LONG_PRESS_SEC = 0.3;

  void initialize(Ref<MultiItemList> list, int32_t idx, SlotAction click, SlotAction long_press);
  void setEnablePress(bool enable);
  void setEnableRelease(bool enable);
  void setTouchActive(bool active);
  // A scroll began: the coming release is no click.
  void notifyScroll();

  void onPressTControl();
  void onReleaseTControl();
  void onClickTControl();
  void onFrame() override;

 private:
  Ref<BoxCollider> m_box_collider;
  Ref<MultiItemList> m_list;
  Ref<ButtonMessage> m_btn_msg_press;
  Ref<ButtonMessage> m_btn_msg_release;
  Ref<ButtonMessage> m_btn_msg_click;
  int32_t m_idx = 0;
  bool m_is_press = false;
  bool m_is_click = false;
  double m_press_time = 0;
  SlotAction m_click_callback;
  SlotAction m_long_press_callback;
  COMPONENT(MultiItemListTouchControl, OZMComponent, BIND(m_box_collider),
            HANDLERS(onPressTControl, onReleaseTControl, onClickTControl));
};

// The stamp pages, whose slots take touches themselves: a pressed slot counts as a press of the
// list.
class MultiItemList : public ui::common::DynamicList {
 public:
  void onPressListItem();
  void onReleaseListItem();
  bool is_item_press() const { return m_is_item_press; }
  void updateTarget() override;
  void runScroll() override;

 private:
  bool m_is_item_press = false;
  COMPONENT(MultiItemList, DynamicList);
};

// One page of twelve stamps of the selected tab.
class ChatWindowListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;
  void OnClickItem(int32_t idx);
  void OnLongPress(int32_t) {}

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  void OnLoadIcon(size_t slot, Ref<SceneObject> made);

  Ref<MultiItemList> m_owner_list;
  std::vector<Ref<MultiItemListTouchControl>> m_touch_control;
  std::vector<Ref<SceneObject>> m_link_chat_stamp;
  std::vector<Ref<ui::common::ChatSelectIcon>> m_chat_stamps;
  std::vector<ChatStampMgr::Stamp> m_disp_list;
  int32_t m_load_icon_count = 0;
  bool m_is_update_icon = false;
  COMPONENT(ChatWindowListItem, DynamicListItem,
            BIND(m_owner_list, m_touch_control, m_link_chat_stamp));
};

// The category tabs: history, palette, then one for each owned group.
class ChatCategoryList : public ui::common::DynamicList {
 public:
  void onScrollRight();
  void onScrollLeft();

  COMPONENT(ChatCategoryList, DynamicList, HANDLERS(onScrollRight, onScrollLeft));
};

class ChatCategoryListItem : public ui::common::DynamicListItem {
 public:
  // One for all tabs; empty until a battle chat has started.
  static inline Callback<void(int32_t)> click_callback;
  bool is_enable = true;

  bool updateItem() override;
  void notifyClick(bool is_click) override;
  void onCreate() override;

 private:
  Ref<ui::common::ChatCategoryImage> categoryIcon;
  COMPONENT(ChatCategoryListItem, DynamicListItem, BIND(categoryIcon));
};

// The stamp chat window at the screen's edge: closed, open and slid out, or slid in with its tabs
// and pages.
class ChatWindow : public OZMComponent {
 public:
  static constexpr std::string_view OPEN_ANIM = "Chat_Std_In02_00";
  static constexpr std::string_view CLOSE_ANIM = "Chat_Std_Out02_00";
  static constexpr std::string_view SLIDE_IN_ANIM = "Chat_MsgWindow_In_00";
  static constexpr std::string_view SLIDE_OUT_ANIM = "Chat_MsgWindow_Out_00";
  static constexpr double NOT_SENT_SEC = 2.5;

  bool is_open() const { return m_is_open; }
  bool is_in() const { return m_is_in; }
  void open();
  void close();
  void switchInOut();
  void SetBuddy(bool is_buddy);
  void updateChatWindow();
  void onClickSwitch() { switchInOut(); }
  // For a while, that a stamp did not go.
  void showNotSent();

  // While its stamps are slid in, the back key slides them out, before anything beneath hears it.
  void onCreate() override;
  void onDestroyed() override;
  void onFrame() override;

 private:
  Routine openWhenReady();
  Routine waitSwitchInActive();
  void showEmptyHint(int32_t kind, const std::vector<ChatStampMgr::Stamp>* list);

  Ref<Animation> m_anim;
  Ref<MultiItemList> m_stamp_list;
  Ref<ui::common::DynamicList> m_category_list;
  Ref<ui::common::PageMark> m_page_mark;
  std::vector<Ref<SceneObject>> normalUIObj;
  std::vector<Ref<SceneObject>> buddyUIObj;
  Ref<SceneObject> m_not_sent;
  // Says why a tab shows no stamps: none sent yet, or none in it.
  Ref<Label> m_empty_hint;
  double m_not_sent_until = 0;
  bool m_is_open = false;
  bool m_is_in = false;
  bool m_is_opening = false;
  int32_t m_marked_page = 0;
  COMPONENT(ChatWindow, OZMComponent,
            BIND(m_anim, m_stamp_list, m_category_list, m_page_mark, m_not_sent),
            BIND_OPTIONAL(normalUIObj, buddyUIObj, m_empty_hint), HANDLERS(onClickSwitch));
};

// The added scene "Chat" of the team battle room and of the battles played together: the only way
// in for other code.
class Chat : public TSceneBaseBehaviourSingleton<Chat> {
 public:
  using Member = BATTLE5_MEMBER_TYPE;
  static constexpr int32_t STAMPS_PER_PAGE = 12;
  // The room that carries the stamps, set by the room's session for as long as it lives: `send`
  // is false when the link is down or the stamp cannot go, and `player` is the player's own seat.
  struct StampLine {
    Callback<bool(int32_t)> send;
    Callback<Member()> player;
  };
  static inline StampLine stamp_line;

  int32_t selectedStampKind() const { return m_selected_stamp_kind; }
  void Open();
  void Close();
  bool isWindowOpen() const;
  bool isWindowInOut() const;
  void SwitchInOut();
  void SetBuddy(bool is_buddy);
  // Sends the stamp and shows it on the player's own panel; false when there is no room, and
  // false, showing it as not sent, when the link is down.
  bool SendChat(int32_t id);
  void RecvChat(Member member, int32_t id) { ShowChat(member, id); }
  void ShowChat(Member member, int32_t id);
  void onClickCategory(int32_t idx);
  // The list behind tab `kind`; none for a tab past the groups.
  static const std::vector<ChatStampMgr::Stamp>* stampList(int32_t kind);

 protected:
  Routine PostStart() override;
  void onDestroyed() override;

 private:
  void showNotSent();

  Ref<ChatWindow> m_chat_window;
  int32_t m_selected_stamp_kind = 0;
  COMPONENT(Chat, SceneBaseBehaviour, BIND(m_chat_window));
};
