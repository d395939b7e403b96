/*
 * Declares a pair of windows: one takes an id and searches, the other shows the player found and
 * leads to the profile. The search window creates the result window and names itself as its owner,
 * which is how closing the result leads back to the search.
 */
#pragma once

#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "net/api/records/friend.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::friend_ {

// Declared ahead because each class holds a reference to the other.
class FriendSearchWindow;

// The player whom a search found, with a way to their profile.
class FriendSearchResultWindow : public cmn::CmnWindowBase {
 public:
  void set_owner(Ref<FriendSearchWindow> owner) { m_owner = owner; }
  // The id is passed separately, since the one shown is the one searched for and is not read from
  // `user`.
  void SetData(const proto::FriendUserInfo& user, std::string_view search_id);
  void SetID(std::string_view search_id);
  void SetLv(int32_t lv) { m_lv->set_text(std::to_string(lv)); }
  void SetName(std::string_view name) { m_name->set_text(name); }
  void SetRank(int32_t pvp_point);
  void SetCard(int32_t card_id, int32_t card_lv);

 private:
  void onClickClose();
  void onClickDetail();
  void DoDestroy() override;
  // Going back acts like the close button, so it also reopens the search window.
  void DoNotifyBack() override { onClickClose(); }
  void adoptIcon(Ref<SceneObject> made);

  Ref<Label> m_search_id;
  Ref<Label> m_lv;
  Ref<Label> m_name;
  Ref<Label> m_pvp_rank;
  Ref<SceneObject> m_card_link;
  Ref<common::CardIcon20_00> m_card_icon;
  // Set by the first request and never cleared, so the icon is asked for at most once, even if its
  // load fails.
  bool m_is_icon_asked = false;
  // -1 until `SetCard` has run; an icon that arrives before that is left without a card.
  int32_t m_card_id = -1;
  int32_t m_card_lv = -1;
  proto::FriendUserInfo m_user_info;
  Ref<FriendSearchWindow> m_owner;
  COMPONENT(FriendSearchResultWindow, CmnWindowBase,
            BIND(m_search_id, m_lv, m_name, m_pvp_rank, m_card_link),
            HANDLERS(onClickClose, onClickDetail));
};

// Finds a player by the nine characters of their id. The global menu keeps it.
class FriendSearchWindow : public cmn::CmnWindowBase {
 public:
  // Opens an error window itself when it returns false.
  bool InputSearchCheck(std::string_view id);
  void SendSearch();
  void Error(const std::string& msg);
  // Needs both the result window and `m_search_user`; callers check for them.
  void OnOpenResultWindow();

  void onFrame() override;

 private:
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoOpen() override;
  void onClickSearch() { SendSearch(); }
  // Submitting the text only checks its length; the request is sent by the search button.
  void onSubmitIDInput(const std::string& id) { InputSearchCheck(id); }
  void onClickClose() { Close(); }
  void adoptResultWindow(Ref<SceneObject> made);
  void onSearched();

  Ref<Label> m_player_id;
  Ref<Label> m_default_msg;
  Ref<TextInput> m_input;
  Ref<FriendSearchResultWindow> m_result_window;
  // Filled only from the reply until the result window shows it.
  std::optional<proto::FriendUserInfo> m_search_user;
  std::string m_searched_id;
  COMPONENT(FriendSearchWindow, CmnWindowBase, BIND(m_player_id, m_default_msg, m_input),
            HANDLERS(onClickSearch, onClickClose));
};

}  // namespace ui::friend_
