#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/input/box_collider.h"
#include "engine/widgets/texture_widget.h"
#include "home/profile/profile_parts.h"
#include "net/api/records/envelope.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/windows/lazy_window.h"

class Friend;
class Profile_DetailWindow;

namespace profile {

// One player's profile: the player's own, where the name, comment and honors are edited, or
// another's, whom the side button follows or unfollows. A sub-scene that its host opens and that
// tells the host when it has closed.
class Profile : public TSceneBaseBehaviourSingleton<Profile> {
 public:
  using Envelope = proto::CommonReceiveData;

  // Where no profile scene is loaded, the profile background scene shows it, and its back button
  // returns to where it was opened.
  static void OpenUser(int32_t userid);
  // The page data of a profile background scene that returns to its caller.
  static constexpr int64_t kBackToCaller = 1;

  void Open(USER open_user, int32_t userid);
  void Close();
  // Raised when it closes over a host that is not the friends' screen.
  Event<> closed;
  bool is_open() const { return m_open; }
  USER user() const { return m_user; }
  int32_t userid() const { return m_userid; }

  void onClickBack();
  void ReturnHome();
  void onClickSide();
  void onSubmitEdit(const std::string& name);
  void onSubmitComment(const std::string& text);
  void openHonorEditWindow();
  void updateHonor();
  void Error(const std::string& msg);

  void onCreate() override;

 private:
  Routine PreStart() override;
  Routine PostStart() override;

  void UserProfileShowSend();
  void UserSetNameSend(const std::string& name);
  void UserSetCommentSend(const std::string& text);
  void RequestSend();
  void RemoveSend();
  void onUserProfileShow(const Ptr<proto::UserProfileShowReceiveData>& data,
                         const Envelope& cmndata);
  void onUserSetName(const Envelope& cmndata);
  void onUserSetComment(const Envelope& cmndata);

  void Setup();
  void SetCardTex();
  void onOpen();
  void InOut(UI_InOut::ANIMATION anim);
  void SetSideBtnActive(bool b);
  Routine TintSideBtn(Color to);
  Ref<Friend> friend_instance();
  void onClickNameEdit();
  void onClickCommentEdit();
  void openInput(LazyWindow<ui::cmn::CmnInputWindow>& window, int32_t title, std::string text);

  Ref<Profile_Image> m_card;
  Ref<UI_InOut> m_bg;
  Ref<UI_InOut> m_status;
  Ref<UI_InOut> m_info;
  Ref<UI_InOut> m_name_edit_btn;
  Ref<UI_InOut> m_side_btn;
  Ref<UI_InOut> m_back_btn;
  Ref<UI_InOut> m_tower;
  Ref<SceneObject> m_rankingBase;
  Ref<Label> m_name;
  Ref<Label> m_comment;
  Ref<Sprite> m_back_btn_sprite;
  Ref<Label> m_back_btn_label;

  USER m_user = USER::Player;
  int32_t m_userid = 0;
  Ref<Profile_Info> m_player_info;
  Ref<Profile_Status> m_player_status;
  Ref<BoxCollider> m_bg_box;
  Ref<TextureWidget> m_bg_texture;
  Ref<Sprite> m_side_btn_sprite;
  Ref<Label> m_side_btn_label;
  Ptr<proto::UserProfileShowReceiveData> m_show_data;
  std::string m_send_string;
  bool m_notify_send = false;
  bool m_open = false;
  bool m_isBusy = false;
  bool m_side_btn_shown = false;
  Ref<Profile_DetailWindow> honorEditWindow;
  Ref<Friend> m_friend_instance;
  LazyWindow<ui::cmn::CmnInputWindow> m_name_input{"Cmn_WindowInput"};
  LazyWindow<ui::cmn::CmnInputWindow> m_comment_input{"Cmn_WindowInput"};
  COMPONENT(Profile, SceneBaseBehaviour,
            BIND(m_card, m_bg, m_status, m_info, m_name_edit_btn, m_side_btn, m_back_btn, m_tower,
                 m_rankingBase, m_name, m_comment, m_back_btn_sprite, m_back_btn_label),
            HANDLERS(onClickBack, onClickSide, openHonorEditWindow, onClickNameEdit,
                     onClickCommentEdit));
};

// Shows the player's own profile, or that of the player whose id is the page id.
class ProfileBG : public SceneBaseBehaviour {
 public:
  void notifyBack() override;

 private:
  Routine PostStart() override;
  void registAddScenes() override;
  void openProfile(bool loaded);
  void backToCaller();

  COMPONENT(ProfileBG, SceneBaseBehaviour);
};

}  // namespace profile
