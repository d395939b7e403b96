#pragma once

#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

class SoundData2D;

namespace ui::common {

// Types out a queue of spoken messages. A tap completes the current one, or goes on to the next.
class MessageWindowBase : public OZMComponent {
 public:
  static constexpr float MSG_SPEED = 1.0f / 24;
  enum class STATE { NONE, IDLE, WAIT_OPEN, WAIT_CLOSE };

  struct MsgData {
    // Without one, the shown name stays.
    std::optional<std::string> name;
    std::string msg;
    int32_t voice_id = 0;
    bool operator==(const MsgData&) const = default;
  };

  // Closing empties the queue.
  void open();
  void close();
  void immediateClose() { _close_fin(); }
  void setMsg(std::string msg, int32_t voice_id = 0, std::optional<std::string> name = {});
  void setName(std::string_view name);
  // Whether the body takes taps.
  void setEnableUIEvent(bool b);

  bool is_open() const { return m_is_open; }
  bool is_hide() const { return !m_is_open && !object()->activeSelf(); }
  bool is_idle() const { return m_state == STATE::IDLE; }
  // It closes when the last message is dismissed.
  bool is_autoclose() const { return m_is_autoclose; }
  void set_is_autoclose(bool is_autoclose) { m_is_autoclose = is_autoclose; }
  bool isMsgEmpty() const { return m_msg_list.empty(); }
  bool isMsgDispEnd() const { return m_msg_idx >= textLength(); }
  bool isMsgVoiceEnd() const;
  // The player has not dismissed everything yet.
  virtual bool isWait() const { return m_is_autoclose ? !is_hide() : !isMsgEmpty(); }
  virtual void openAnimation();
  virtual void closeAnimation();
  virtual void onClick();

  void onCreate() override { _init(); }
  void onFrame() override;
  void onDestroyed() override;

 protected:
  // Without a name it opens or closes at once.
  virtual std::string_view getOpenAnimName() const { return {}; }
  virtual std::string_view getCloseAnimName() const { return {}; }
  virtual void _init();
  virtual void _clear();
  virtual void _updateIdle() { _put(); }
  virtual void _open_fin();
  virtual void _close_fin();
  // Starts the first message of the queue.
  virtual void _set();

  void _put();
  void _skip() { reveal(textLength()); }
  void _next();

  Ref<SceneObject> m_wnd_obj;
  Ref<SceneObject> m_next_icon_obj;
  Ref<Label> m_name_lbl;
  Ref<Label> m_msg_lbl;
  bool m_is_open = false;
  bool m_is_autoclose = true;
  STATE m_state = STATE::NONE;
  std::deque<MsgData> m_msg_list;
  // The current message, and its characters.
  std::optional<MsgData> m_msg;
  std::u32string m_msg_text;
  // How many of its characters show.
  int32_t m_msg_idx = 0;
  Ptr<SoundData2D> m_msg_voice;
  float m_msg_time = 0;

 private:
  bool playClip(std::string_view name);
  void stopAnimation();
  int32_t textLength() const { return static_cast<int32_t>(m_msg_text.size()); }
  void reveal(int32_t count);
  void releaseVoice();

  COMPONENT(MessageWindowBase, OZMComponent, BIND(m_msg_lbl),
            BIND_OPTIONAL(m_wnd_obj, m_next_icon_obj, m_name_lbl), HANDLERS(onClick));
};

}  // namespace ui::common
