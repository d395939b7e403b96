#pragma once

#include "decks/costume/cmn_model_change_window.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "net/api/records/friend.h"
#include "raid/flow/team_sl_st_rm_setup.h"
#include "ui/dialogs/message_windows.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

namespace ui::decksl {

// Checks the chosen deck; when it may fight, makes it the kept selection and tells the opener.
// A broken rule is told in its own one-button window, made with the button and kept hidden.
class DeckSlOkBtn : public OZMComponent {
 public:
  Event<> click_callback;

  // The string id of the first rule that the deck breaks, or 0 when it passes them all.
  static int32_t checkSelectedDeck();
  void onClick();

  void onCreate() override;
  void onDestroyed() override;

 private:
  void adoptErrorWindow(Ref<cmn::CmnWindow06> window);

  Ref<cmn::CmnWindow06> error_window;
  COMPONENT(DeckSlOkBtn, OZMComponent, HANDLERS(onClick));
};

class DeckSlPartnerSelectOkBtn : public OZMComponent {
 public:
  Event<> click_callback;
  void onClick() { click_callback(); }

  COMPONENT(DeckSlPartnerSelectOkBtn, OZMComponent, HANDLERS(onClick));
};

// Hands the way back to the opener; the opener chooses its picture.
class DeckSlBackBtn : public UI_InOutObject {
 public:
  NAMED_ENUM(SPRITE, int32_t, Back, Home);

  Event<> click_callback;
  void ChangeSprite(SPRITE sprite);
  void onClick() { click_callback(); }

 private:
  Ref<Sprite> m_sprite;
  Ref<Label> m_label;
  COMPONENT(DeckSlBackBtn, UI_InOutObject, BIND(m_sprite, m_label), HANDLERS(onClick));
};

// Opens the easy edit of the shown deck, on the deck choices before a battle once decks are open.
class DeckSlEasyBtn : public UI_InOutObject {
 public:
  // Only where it is offered; otherwise the callback is not called.
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void onClick();

  COMPONENT(DeckSlEasyBtn, UI_InOutObject, HANDLERS(onClick));
};

// Cycles what the deck pages show: the deck, its support cards, its spheres and, where buddies are
// enabled, its buddies. Its picture names the display that the next touch switches to.
class DeckSlDispSwitchBtn : public OZMComponent {
 public:
  void initialize() { setBtnSprite(); }
  void setBtnSprite();
  void onClick();
  void ChangeDravel(DRAVEL_TYPE type);
  static bool isEnableBuddy();
  static bool isEnableSphere();

 private:
  Ref<Sprite> m_btn_sprite;
  Ref<Label> m_btn_label;
  COMPONENT(DeckSlDispSwitchBtn, OZMComponent, BIND(m_btn_sprite, m_btn_label), HANDLERS(onClick));
};

// Leads from the deck select screen to the palette of chat stamps of the chosen deck, and back.
// While decks are locked it stays greyed and says so when touched.
class DeckSlChatBtn : public OZMComponent {
 public:
  void onCreate() override;
  void SetActive(bool is_active);
  void onClick();
  void moveChatEdit();

 private:
  static bool isUnlocked();
  void showLock();

  Ref<Sprite> m_sprite;
  Ref<Button> deckSelectButton;
  // The button's colours at rest and disabled, as the template made them.
  Color defaultColor, disabledColor;
  bool m_has_colors = false;
  COMPONENT(DeckSlChatBtn, OZMComponent, BIND(m_sprite, deckSelectButton), HANDLERS(onClick));
};

// Opens the costume picker of the chosen commander; the picker is made on the first touch.
class DeckSlModelChangeBtn : public OZMComponent {
 public:
  void setVisible(bool is_visible) { object()->setActive(is_visible); }
  void onClick();

 private:
  LazyWindow<cmn::CmnModelChangeWindow> m_model_change_window{"Cmn_WindowModelChange"};
  COMPONENT(DeckSlModelChangeBtn, OZMComponent, HANDLERS(onClick));
};

// Copies the other player's deck that is shown into one of the player's own, in the deck edit
// scene.
class DeckSlDeckCopyBtn : public OZMComponent {
 public:
  void onClick();

  COMPONENT(DeckSlDeckCopyBtn, OZMComponent, HANDLERS(onClick));
};

// Follows the player whose deck is shown. It shows only for a player whom the player may still
// follow, by the friend states that the screen showing the players gave it.
class DeckSlFollowBtn : public OZMComponent {
 public:
  // Made on its first showing, which may be the one that a player to follow asked for.
  void onCreate() override { SetShow(CanFollowUser(userID)); }
  void SetShow(bool is_show) { object()->setActive(is_show); }
  void SetUserID(int32_t userid);
  // Forgets whom it followed.
  void SetFriendInfo(const std::vector<proto::FriendStateInfo>& friend_info);
  bool CanFollowUser(int32_t userid) const;
  bool IsAddUserList(int32_t userid) const;
  void SetFriendInfo(int32_t userid);
  // The action runs once the server has answered.
  void AddFollowUser(int32_t userid, Action callback);
  void onClick();

 private:
  int32_t userID = 0;
  std::optional<std::vector<proto::FriendStateInfo>> friendInfoList;
  std::vector<int32_t> addUserIDList;
  Action recvCallback;
  // A follow is out; the button waits for its answer.
  bool m_is_sending = false;
  COMPONENT(DeckSlFollowBtn, OZMComponent, HANDLERS(onClick));
};

// Opens the settings of a team battle room, where the deck select is the way into one.
// Shown only where a room is about to be made; opens the room set-up window, made on first use.
class DeckSlRmSetupBtn : public OZMComponent {
 public:
  void onCreate() override;
  void onClick() { m_room_setup.open(); }

 private:
  LazyWindow<TeamSlStRmSetup> m_room_setup{"TeamSlSt_RoomSetup"};
  COMPONENT(DeckSlRmSetupBtn, OZMComponent, HANDLERS(onClick));
};

}  // namespace ui::decksl
