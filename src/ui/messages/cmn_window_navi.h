#pragma once

#include "engine/widgets/texture_widget.h"
#include "ui/messages/message_window_base.h"

namespace ui::cmn {

// A message window with the speaker's picture. It stays open after its last message.
class CmnWindowNavi : public common::MessageWindowBase {
 public:
  // The event kind of the NPC talk rows that the navigator speaks: a story battle's.
  static constexpr int32_t kStoryBattleEventType = 0;

  // One row of a talk, of NPC events or of a tutorial: queues its message once the speaker is
  // shown. Of the NPC events only a story battle's rows are spoken here.
  template <class TalkRow>
  void setTalkData(const TalkRow& row) {
    if constexpr (requires { row.type; }) {
      if (toInt(row.type) != kStoryBattleEventType) return;
    }
    setChr(row.chr_id, row.face_id, bind(this, [this, msg = row.msg] { setMsg(msg); }));
  }
  // A negative character shows none, and a face below 1 the body's own. `cb` runs when the pictures
  // are there, or have failed.
  void setChr(int32_t chr_id, int32_t face_id, Action cb = {});

  bool is_chr_loading() const { return m_is_chr_loading > 0; }
  bool isWait() const override { return MessageWindowBase::isWait() || is_chr_loading(); }

 private:
  using OnPicture = Callback<void(Ptr<Texture>)>;

  std::string_view getOpenAnimName() const override { return "Cmn_NaviWin_In_00"; }
  std::string_view getCloseAnimName() const override { return "Cmn_NaviWin_Out_00"; }
  void _init() override;
  void load(int32_t chr_id, int32_t pict_kind, OnPicture on_loaded);

  Ref<SceneObject> m_chr_obj;
  Ref<TextureWidget> m_chr_img;
  // Laid over the body.
  Ref<TextureWidget> m_face_img;
  int32_t m_chr_id = -1;
  int32_t m_face_id = -2;
  // The pictures on their way, not a flag: a speaker who overtakes another is still waited for
  // when the first speaker's pictures arrive.
  int32_t m_is_chr_loading = 0;
  COMPONENT(CmnWindowNavi, MessageWindowBase, BIND(m_chr_obj, m_chr_img, m_face_img));
};

}  // namespace ui::cmn
