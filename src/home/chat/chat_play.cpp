/*
 * Turns a stamp's row into a balloon and its sounds. ChatPlay::play clears what is on show and
 * asks for a picture or a message balloon; the adopt methods receive the finished object, keep it
 * in m_chat and start it. The balloon watches its own show clip frame by frame and calls back when
 * it ends, upon which ChatPlay destroys it. ChatPreview adds the commander's picture to this.
 */
#include "home/chat/chat_play.h"

#include "app/sound/sound_data.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/anim/animation.h"
#include "engine/io/stored_settings.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ChatPlay);
REGISTER_COMPONENT(ChatPreview);
REGISTER_COMPONENT(ChatPict_001);
REGISTER_COMPONENT(ChatMsg_001);

namespace {

constexpr std::string_view kShowClip = "Chat_BalloonShow_00";
constexpr int32_t kStampPictureSize = 10;
// The preview's commander picture.
constexpr int32_t kPreviewSize = 81, kPreviewTopic = 30, kPreviewKind = 97;

// Starts the balloon's show clip.
bool playShow(const Ref<SceneObject>& balloon) {
  const Ref<Animation> clip = balloon->getComponent<Animation>();
  return clip && clip->play(kShowClip);
}

// The mark of a stamp that makes a sound.
void showSoundMark(Ref<TextureWidget> mark, const Ptr<const StampCsvData>& row, Ref<Object> owner) {
  if (!mark) return;
  // The mark is hidden first and appears only when its texture has come, so it stays hidden for a
  // silent stamp or a failed load.
  mark->object()->setActive(false);
  if (!row->isPlaySound()) return;
  TextureMgr::loadAsync(TextureMgr::getChatCmnName("chat_cmn_SoundIcon"),
                        bind(owner,
                             [mark](Ptr<Texture> texture) {
                               if (!texture || !mark) return;
                               mark->set_texture(texture);
                               mark->object()->setActive(true);
                             }),
                        owner);
}

bool isShowing(const Ref<SceneObject>& balloon) {
  const Ref<Animation> clip = balloon->getComponent<Animation>();
  return clip && clip->isPlaying(kShowClip);
}

}  // namespace

void ChatPlay::play(int32_t id) { play(StampContainer::Instance()->getStampData(id)); }

void ChatPlay::play(const Stamp& row) {
  // A null row, such as from an id that finds none, leaves the present balloon and sounds as they
  // are.
  if (!row) return;
  destroyChat();
  clearSound();
  // A balloon still being made for an earlier stamp is never shown.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  if (row->pict_id != 0) {
    UIMgr::create2DAsync(
        "Chat_pict_001", m_link_pict_chat,
        bind(this, [this, row](Ref<SceneObject> made) { adoptPicture(made, row); }), this);
  } else {
    UIMgr::create2DAsync(
        "Chat_msg_001", m_link_chat,
        bind(this, [this, row](Ref<SceneObject> made) { adoptMessage(made, row); }), this);
  }
}

void ChatPlay::adoptPicture(Ref<SceneObject> made, Stamp row) {
  if (!made) return;
  const Ref<ChatPict_001> balloon = made->getComponent<ChatPict_001>();
  // Only one balloon is held at a time: one that arrives while m_chat is set, or that lacks its
  // component, is destroyed at once.
  if (m_chat || !balloon) return destroy(made);
  m_chat = made;
  balloon->initialize();
  // The sound waits for the start callback, which comes when the picture has loaded and the clip
  // runs. A message balloon has nothing to load, so adoptMessage plays its sound directly.
  balloon->play(row, bind(this, [this, row] { playSound(row); }),
                bind(this, &ChatPlay::endBalloon));
}

void ChatPlay::adoptMessage(Ref<SceneObject> made, Stamp row) {
  if (!made) return;
  const Ref<ChatMsg_001> balloon = made->getComponent<ChatMsg_001>();
  if (m_chat || !balloon) return destroy(made);
  m_chat = made;
  // When play fails no end callback will follow, so the balloon is removed here and no sound
  // starts.
  if (!balloon->play(row, bind(this, &ChatPlay::endBalloon))) return destroyChat();
  playSound(row);
}

// Removes the balloon only; its sounds stay in m_sound_list until clearSound releases them.
void ChatPlay::endBalloon() { destroyChat(); }

void ChatPlay::setDravel(DRAVEL_TYPE type, int32_t costume_id) {
  m_dravel_type = type;
  m_costume_id = costume_id;
}

void ChatPlay::destroyChat() {
  if (m_chat) destroy(m_chat);
  m_chat = nullptr;
}

void ChatPlay::clearSound() {
  for (const Ptr<SoundData2D>& sound : m_sound_list) sound->release();
  m_sound_list.clear();
}

void ChatPlay::playSound(const Stamp& row) {
  // A stored setting of 1 silences stamps, as does m_is_mute. The three kinds of sound below are
  // independent: a row with se_id 5, voice_id 0 and an empty dravel_voice_id starts one, a row
  // with all three set starts three.
  if (!row || m_is_mute || StoredSettings::getInt(kStampSoundOffKey) == 1) return;
  const auto keep = [this](Ptr<SoundData2D> sound) {
    if (sound) m_sound_list.push_back(std::move(sound));
  };
  if (row->se_id > 0) keep(Sound::onShotSE(row->se_id, 1.0f, 0.0f));
  if (row->voice_id > 0) keep(Sound::onShotVoice(row->voice_id, 1.0f));
  if (!row->dravel_voice_id.empty())
    keep(Sound::onShotDravelVoice(row->dravel_voice_id, m_dravel_type, m_costume_id, 1.0f));
}

void ChatPlay::onDestroyed() {
  destroyChat();
  clearSound();
  OZMComponent::onDestroyed();
}

void ChatPreview::onFirstFrame() {
  m_dravel_image->initialize(kPreviewSize, kPreviewTopic, kPreviewKind);
  // A commander chosen before the picture was ready is shown now.
  if (m_dravel_type != DRAVEL_TYPE::NULL_) {
    m_dravel_image->setCostume(m_costume_id);
    m_dravel_image->setType(toInt(m_dravel_type));
  }
  ChatPlay::onFirstFrame();
}

void ChatPreview::setDravel(DRAVEL_TYPE type, int32_t costume_id) {
  // This has to be worked out before the base call, which overwrites m_costume_id. The base call
  // runs even without a change.
  const bool changed = toInt(type) != m_dravel_image->type() || costume_id != m_costume_id;
  ChatPlay::setDravel(type, costume_id);
  if (!changed) return;
  // Passing through NULL_ makes the last setType a real change of type even when only the costume
  // differs.
  m_dravel_image->setType(toInt(DRAVEL_TYPE::NULL_));
  m_dravel_image->setCostume(costume_id);
  m_dravel_image->setType(toInt(type));
}

bool ChatPict_001::initialize() {
  setSize(kStampPictureSize);
  return ChatImage::initialize();
}

bool ChatPict_001::play(const Ptr<const StampCsvData>& row, Action start, Action end) {
  if (!row) return false;
  // Both callbacks are stored before setData, because postLoadIcon takes them.
  m_anim_start_callback = std::move(start);
  m_anim_end_callback = std::move(end);
  setData(row);
  showSoundMark(m_sound_icon_tex, row, this);
  return true;
}

void ChatPict_001::postLoadIcon() {
  ChatImage::postLoadIcon();
  if (playShow(object())) {
    m_is_anim_play = true;
    return animStartCallback();
  }
  // If the clip cannot start, the end callback runs at once, so the balloon does not stay in
  // m_chat without an end.
  animEndCallback();
}

void ChatPict_001::onFrame() {
  ChatImage::onFrame();
  if (m_is_anim_play && !isShowing(object())) {
    // The flag is cleared before the callback, which destroys this balloon through endBalloon; the
    // end is thus reported once.
    m_is_anim_play = false;
    animEndCallback();
  }
}

void ChatPict_001::onDestroyed() {
  m_sound_icon_tex = nullptr;
  ChatImage::onDestroyed();
}

bool ChatMsg_001::play(const Ptr<const StampCsvData>& row, Action end) {
  // Without the check for an empty list, back() below would be undefined.
  if (!row || m_ballon.empty()) return false;
  m_anim_end_callback = std::move(end);
  m_data = row;
  const int32_t length = StrTable::getNotIncludeTagLen(row->message);
  // The first balloon that fits is taken, so m_ballon has to run from the smallest limit to the
  // largest. With limits of 10, 20 and 30, a text of 15 characters without tags takes the second,
  // and one of 40 falls back to the last.
  const auto fits = std::ranges::find_if(
      m_ballon, [length](const Balloon& balloon) { return balloon.msg_max_len >= length; });
  const Balloon& chosen = fits != m_ballon.end() ? *fits : m_ballon.back();
  chosen.obj->setActive(true);
  chosen.msg_label->set_text(StrTable::convTag(row->message));
  showSoundMark(chosen.sound_icon_tex, row, this);
  m_is_anim_play = playShow(object());
  return m_is_anim_play;
}

void ChatMsg_001::onFrame() {
  if (m_is_anim_play && !isShowing(object())) {
    m_is_anim_play = false;
    animEndCallback();
  }
}

void ChatMsg_001::onDestroyed() {
  for (Balloon& balloon : m_ballon) balloon.sound_icon_tex = nullptr;
  OZMComponent::onDestroyed();
}
