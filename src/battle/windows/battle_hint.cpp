/*
 * Runs the hint button and the hint window with its message and pictures. After a first opening,
 * constantTimeDisplay starts a clock that onFrame checks until it closes the window and raises
 * endedConstantTimeDisplayFunc. Pictures load one after the other, and the window's init wait
 * marks the load as running.
 */
#include "battle/windows/battle_hint.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/input/box_collider.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(BattleHintBtn);
REGISTER_COMPONENT(BattleHintWindow);

namespace {

constexpr int32_t kPictureSize = 71;
constexpr int32_t kPictureTopic = 40;
constexpr int32_t kPose = 0;
constexpr int32_t kBodyKind = 0;

}  // namespace

void BattleHintBtn::onCreate() {
  OZMComponent::onCreate();
  m_collider = object()->getComponentInChildren<BoxCollider>(Search::All);
}

void BattleHintBtn::onDestroyed() {
  m_event_cb.clear();
  OZMComponent::onDestroyed();
}

void BattleHintBtn::enableCollider(bool is_enabled) {
  if (m_collider) m_collider->set_enabled(is_enabled);
}

void BattleHintBtn::SetBuddy(bool is_buddy) {
  m_normal_base->object()->setActive(!is_buddy);
  m_buddy_base->object()->setActive(is_buddy);
}

bool BattleHintWindow::DoInitialize() {
  NotifyBackCloseFlgChange(false);
  return true;
}

void BattleHintWindow::Open(bool is_first) {
  isFirstOpen = is_first;
  CmnWindowBase::Open();
}

// Stopping the clock here keeps onFrame from closing again and raising the end event.
void BattleHintWindow::ForceClose() {
  m_is_constant_time = false;
  isFirstOpen = false;
  CmnWindowBase::Close();
}

void BattleHintWindow::OnClosed() { ScreenEffectMgr::Instance()->clearCreateWall(); }

// Needs Open(true) beforehand. A repeated call does not restart a running clock.
void BattleHintWindow::constantTimeDisplay() {
  if (m_is_constant_time || !isFirstOpen) return;
  startTime = static_cast<float>(Time::realNow());
  m_is_constant_time = true;
}

void BattleHintWindow::onFrame() {
  CmnWindowBase::onFrame();
  if (!m_is_constant_time || Time::realNow() - startTime < OPEN_HINT_TIME) return;
  CmnWindowBase::Close();
  endedConstantTimeDisplayFunc();
  m_is_constant_time = false;
  isFirstOpen = false;
}

void BattleHintWindow::onDestroyed() {
  for (const Ref<TextureWidget>& icon : {m_char_icon, m_face_icon}) {
    if (icon) icon->set_texture(nullptr);
  }
  endedConstantTimeDisplayFunc.clear();
  CmnWindowBase::onDestroyed();
}

void BattleHintWindow::setMessage(std::string_view msg) {
  m_msg_lbl->set_text(StrTable::convTag(msg));
}

void BattleHintWindow::load(int32_t pict_kind, OnPicture on_loaded) {
  TextureMgr::loadCharIconAsync(kPictureSize, kPictureTopic, m_char_id, kPose, pict_kind,
                                bind(this, std::move(on_loaded)));
}

// A request made during a load is dropped. Hiding keeps the stored ids, so showing the same pair
// again needs no load. Going from character 5, face 1 to character 5, face 2 loads just the face.
void BattleHintWindow::setIconID(int32_t char_id, int32_t face_id) {
  if (_isLoadIcon()) return;
  const bool shown = char_id >= 0 && face_id >= 0;
  m_icon_obj->setActive(shown);
  if (!shown || (char_id == m_char_id && face_id == m_face_id)) return;
  InitWait();
  m_face_id = face_id;
  // The body waits for its face and both are set together, so a new body is not seen with the old
  // face.
  const auto with_face = [this](Ptr<Texture> body) {
    load(m_face_id, [this, body](Ptr<Texture> face) {
      // A picture that failed clears the last character's, as a face does.
      m_char_icon->set_texture(body);
      m_face_icon->set_texture(face);
      InitWaitEnd();
    });
  };
  // The new id must be stored before load, which reads m_char_id.
  if (std::exchange(m_char_id, char_id) != char_id) {
    load(kBodyKind, with_face);
  } else {
    load(m_face_id, [this](Ptr<Texture> face) {
      m_face_icon->set_texture(face);
      InitWaitEnd();
    });
  }
}

}  // namespace ui::battle
