#pragma once

#include "engine/widgets/label.h"
#include "shared/singleton/singleton.h"
#include "ui/lists/dynamic_list.h"

class SoundData2D;

namespace ui::story {

class StoryLogListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void onPlayVoice();

 private:
  Ref<Label> m_title_lbl;
  Ref<Label> m_body_lbl;
  Ref<SceneObject> m_voice_btn;
  COMPONENT(StoryLogListItem, DynamicListItem, BIND(m_title_lbl, m_body_lbl, m_voice_btn),
            HANDLERS(onPlayVoice));
};

// A tap on it closes the log.
class StoryLogList : public common::DynamicList {
 public:
  void onClick() override;
  COMPONENT(StoryLogList, DynamicList);
};

// What has been said so far in this part of the story, with the voices to hear again.
class StoryLog : public TComponentSingleton<StoryLog> {
 public:
  static bool isOpen() { return getInstance() && getInstance()->object()->activeSelf(); }
  // At the latest line.
  void open();
  void close();
  void playLogVoice(int32_t id);
  void stopLogVoice();

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  // While it is open, the back key closes the log and goes no further.
  bool takeBackKey();

  Ref<StoryLogList> m_log_list;
  Ptr<SoundData2D> m_log_voice;
  COMPONENT(StoryLog, OZMComponent, BIND(m_log_list), HANDLERS(close));
};

}  // namespace ui::story
