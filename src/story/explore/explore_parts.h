#pragma once

#include "engine/widgets/texture_widget.h"
#include "story/explore/explore_types.h"
#include "ui/messages/message_window_base.h"

namespace Explore {

// A part of the explore screen that slides in and out with the stage's phases.
class Explore_InOut : public OZMComponent {
 public:
  bool CheckEnable(IN_OUT_TYPE type) const;
  bool ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim);
  bool ChangeAnimation(IN_OUT_ANIMATION anim);
  void ShowObject() { object()->setActive(true); }
  void HideObject() { object()->setActive(false); }

  void onCreate() override;
  void onFrame() override;

 private:
  std::vector<IN_OUT_TYPE> inoutEnbaleList{IN_OUT_TYPE::Explore};
  std::map<IN_OUT_ANIMATION, std::string> animationList;
  PendingStep update_action;
  COMPONENT(Explore_InOut, OZMComponent, BIND(inoutEnbaleList));
};

// The talk window: the speaker's picture and name, the typed text and its voice. A message with a
// message callback moves on by itself once it has stood long enough, or its voice has ended.
class Explore_NPCMsgWindow : public ui::common::MessageWindowBase {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Talk, Wait, Close, None);
  static constexpr float c_end_delay = 1.0f;

  struct StrInfo {
    int32_t main = 0;
    int32_t sub = 0;
    int32_t str = 0;
    std::string GetComment() const;
  };
  struct NpcCommentInfo {
    std::string chr_img;
    std::string name;
    StrInfo str_info;
  };

  void setMessage(const std::string& chr_img_path, const std::string& name, int32_t voice_id,
                  const std::string& comment);
  void SetMessageCallback(Action callback) { m_MessageEnd_callback = std::move(callback); }
  void SetCloseCallback(Action callback) { m_Close_callback = std::move(callback); }
  void SetTalkEndCallback(Callback<bool()> callback) { m_TalkEnd_callback = std::move(callback); }
  void SetEndCallback(Action callback) { m_End_callback = std::move(callback); }
  void SetWait(bool is_wait) { m_Wait = is_wait; }
  bool is_wait() const { return m_Wait; }
  void SetActive(bool is_active) { object()->setActive(is_active); }
  void ChangeUpdate(UPDATE_TYPE type) { m_update_type = type; }
  UPDATE_TYPE update_type() const { return m_update_type; }
  void EndCallback();

 protected:
  std::string_view getOpenAnimName() const override { return "Explore_ChrWin_In_00"; }
  std::string_view getCloseAnimName() const override { return "Explore_ChrWin_Out_00"; }
  void _set() override;
  void _updateIdle() override;
  void _close_fin() override;

 private:
  Ref<TextureWidget> m_chr_img;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::None;
  bool m_Wait = false;
  float m_TimeCount = 0;
  Action m_MessageEnd_callback;
  Action m_Close_callback;
  Callback<bool()> m_TalkEnd_callback;
  Action m_End_callback;
  COMPONENT(Explore_NPCMsgWindow, ui::common::MessageWindowBase, BIND_OPTIONAL(m_chr_img));
};

// The speed lines of a dash: they fade in when made, and out and away when the dash ends.
class Explore_ConcertLine : public OZMComponent {
 public:
  NAMED_ENUM(ANIMATION_TYPE, int32_t, _in, _out, none);

  Ref<Animation> alpha_animation();
  bool ChangeAnimation(ANIMATION_TYPE anim);
  void CallEnd();
  void EndCallback() { destroy(object()); }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  std::map<ANIMATION_TYPE, std::string> animationList;
  std::optional<Ref<Animation>> m_alpha_animation;
  PendingStep animend_callback;
  COMPONENT(Explore_ConcertLine, OZMComponent);
};

// The mark that pops up when the dash notices a treasure box ahead.
class Explore_EventMark : public OZMComponent {
 public:
  bool CallAnimation();
  void SetActive(bool is_active) { object()->setActive(is_active); }
  void EndCallback() { SetActive(false); }

  void onFrame() override;

 private:
  PendingStep animend_callback;
  COMPONENT(Explore_EventMark, OZMComponent);
};

// When disabled, removes every child that was added after its creation.
class Explore_DeleteAddChild : public OZMComponent {
 public:
  void DeleteAddChild();

  void onCreate() override;
  void onDisabled() override { DeleteAddChild(); }

 private:
  std::vector<Ref<SceneObject>> avoidDeleteList;
  COMPONENT(Explore_DeleteAddChild, OZMComponent);
};

// Plays its animation when shown, and hides itself when that is over.
class Explore_AnimEndHide : public OZMComponent {
 public:
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

  COMPONENT(Explore_AnimEndHide, OZMComponent);
};

}  // namespace Explore
