#pragma once

#include "engine/widgets/sprite.h"
#include "story/events/npc_event_mgr.h"
#include "story/playback/story_mgr.h"

namespace ui::story {

// The message window of stories and mini stories. It logs what it shows, can turn its pages by
// itself, and follows the skip button.
class StoryMessageWindow : public common::MessageWindowBase {
 public:
  // Only `STORY` has the buttons. A mini story in a battle always turns its own pages.
  enum class TYPE { STORY, MINISTORY, MINISTORY_BATTLE };
  // `HIST`: it waits for the log to close.
  enum class MODE { NORMAL, HIST };

  // Counted from the end of the typing and the voice.
  static constexpr float AUTO_WAIT_TIME = 2;

  void setType(TYPE type);
  void setTalkData(const StoryMgr::TalkCsvData& row);
  void setTalkData(const NPCEventMgr::TalkCsvData& row);
  void setAuto(bool is_auto);
  void onAuto();
  void onLogOpen();

 private:
  std::string_view getOpenAnimName() const override { return "Cmn_Fade_In_00"; }
  std::string_view getCloseAnimName() const override { return "Cmn_Fade_Out_00"; }
  void _init() override;
  void _set() override;
  void _updateIdle() override;
  void updateAuto();
  void pauseVoice(bool is_paused);
  void onSkipButtonChange(bool is_skip);
  bool takesButtons() const { return m_type == TYPE::STORY && is_open(); }

  Ref<SceneObject> m_auto_btn;
  Ref<SceneObject> m_log_btn;
  Ref<Sprite> m_auto_btn_img;
  // Behind the speaker's name; narration has none.
  Ref<SceneObject> m_name_plate;
  TYPE m_type = TYPE::STORY;
  MODE m_mode = MODE::NORMAL;
  bool m_is_auto = false;
  float m_auto_wait_timer = 0;
  COMPONENT(StoryMessageWindow, MessageWindowBase,
            BIND(m_auto_btn, m_log_btn, m_auto_btn_img, m_name_plate), HANDLERS(onAuto, onLogOpen));
};

}  // namespace ui::story
