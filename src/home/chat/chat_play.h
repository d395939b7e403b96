#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/masterdata/stamp_table.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/pictures/character_images.h"

class SoundData2D;

// Shows one speaker's stamps: a balloon beside the commander, with the stamp's sounds. A new stamp
// replaces the one on show.
class ChatPlay : public OZMComponent {
 public:
  using Stamp = Ptr<const StampCsvData>;
  static constexpr std::string_view kStampSoundOffKey = "Stamp";

  void play(const Stamp& row);
  void play(int32_t id);
  virtual void setDravel(DRAVEL_TYPE type, int32_t costume_id);
  // For sounds started after the call.
  void setMute(bool mute) { m_is_mute = mute; }
  void destroyChat();
  void clearSound();
  void playSound(const Stamp& row);

  void onDestroyed() override;

 protected:
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  int32_t m_costume_id = 0;

 private:
  void adoptPicture(Ref<SceneObject> made, Stamp row);
  void adoptMessage(Ref<SceneObject> made, Stamp row);
  void endBalloon();

  Ref<SceneObject> m_link_chat;
  Ref<SceneObject> m_link_pict_chat;
  Ref<SceneObject> m_chat;
  std::vector<Ptr<SoundData2D>> m_sound_list;
  bool m_is_mute = false;
  COMPONENT(ChatPlay, OZMComponent, BIND(m_link_chat, m_link_pict_chat));
};

// A speaker that also shows who speaks: the player's commander, on which stamps are tried out.
class ChatPreview : public ChatPlay {
 public:
  void setDravel(DRAVEL_TYPE type, int32_t costume_id) override;
  void onFirstFrame() override;

 private:
  Ref<ui::common::DravelImage> m_dravel_image;
  COMPONENT(ChatPreview, ChatPlay, BIND(m_dravel_image));
};

// The balloon of a picture stamp, which shows once its picture has loaded.
class ChatPict_001 : public ui::common::ChatImage {
 public:
  bool initialize() override;
  bool play(const Ptr<const StampCsvData>& row, Action start, Action end);
  bool is_anim_play() const { return m_is_anim_play; }
  void animStartCallback() { m_anim_start_callback.take()(); }
  void animEndCallback() { m_anim_end_callback.take()(); }

  void onFrame() override;
  void onDestroyed() override;

 protected:
  void postLoadIcon() override;

 private:
  Ref<TextureWidget> m_sound_icon_tex;
  Action m_anim_start_callback;
  Action m_anim_end_callback;
  bool m_is_anim_play = false;
  COMPONENT(ChatPict_001, ChatImage, BIND_OPTIONAL(m_sound_icon_tex));
};

// The balloon of a message stamp, in the smallest of three sizes that holds the text.
class ChatMsg_001 : public OZMComponent {
 public:
  struct Balloon {
    Ref<SceneObject> obj;
    Ref<TextureWidget> sound_icon_tex;
    Ref<Label> msg_label;
    int32_t msg_max_len = 0;
    FIELDS(obj, sound_icon_tex, msg_label, msg_max_len);
  };

  bool play(const Ptr<const StampCsvData>& row, Action end);
  const Ptr<const StampCsvData>& data() const { return m_data; }
  bool is_anim_play() const { return m_is_anim_play; }
  void animEndCallback() { m_anim_end_callback.take()(); }

  void onFrame() override;
  void onDestroyed() override;

 private:
  std::vector<Balloon> m_ballon;
  Action m_anim_end_callback;
  Ptr<const StampCsvData> m_data;
  bool m_is_anim_play = false;
  COMPONENT(ChatMsg_001, OZMComponent, BIND(m_ballon));
};
