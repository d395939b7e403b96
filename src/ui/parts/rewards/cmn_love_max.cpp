/*
 * Celebrates a card's greatest love with its picture, a line of text, an effect and a voice.
 * `initialize` fills the parts off the screen and requests the effect and, if needed, the tap
 * catcher; `setLoadComplete` lets `m_step` go from INIT to INIT_END when both are there. From then
 * on `onFrame` drives the entry, while the honors, if there are some, hold it in HONOR until their
 * window calls back. The tap leads to END and the owner's callback. `tearDown` frees what a
 * presentation holds, and serves a new preparation, `close` and destruction alike.
 */
#include "ui/parts/rewards/cmn_love_max.h"

#include "app/sound/sound_data.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/label.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/card_icons/card_image.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnLoveMax);

namespace {

constexpr int32_t kLargePicture = 10;

}  // namespace

void CmnLoveMax::onCreate() {
  Presentation::onCreate();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg/Bg_Cmn00", this);
}

bool CmnLoveMax::initialize(const Ptr<proto::CardInfo>& card_info) {
  m_card_info = card_info;
  const auto row =
      card_info ? CardDataContainer::Instance()->getCardCsvData(card_info->cardid) : nullptr;
  if (!row) return true;
  m_card_csvdata = row;
  moveAnimObjs(OFF_SCREEN_POS);
  m_chr_img->initialize(kLargePicture, false);
  m_chr_img->setDataFromCardInfo(card_info);
  m_name_lbl->set_text(row->name);
  m_body_lbl->set_text(row->GetComment(CardCsvData::COMMENT_TYPE::LOVE_MAX));

  // Set before the loads are requested, because `setLoadComplete` moves on only from INIT.
  m_step = STEP::INIT;
  m_is_play_start = false;
  tearDown();
  // On a second preparation the TOUCH_SCREEN flag is still set, so only the new effect is waited
  // for.
  if (!hasTouchScreen()) createTouchScreen();
  EffectMgr::Instance()->create2DAsync(IN_FX_NAME, Global::getAnchor(Global::ANCHOR::C), 0.0f,
                                       bind(this, &CmnLoveMax::onInFxLoaded));
  return true;
}

void CmnLoveMax::onTouchScreenLoaded(bool is_loaded) {
  if (!is_loaded) {
    m_step = STEP::END;
    return;
  }
  setLoadComplete(TOUCH_SCREEN);
}

void CmnLoveMax::onInFxLoaded(Ref<SceneObject> fx) {
  if (!fx) {
    m_step = STEP::END;
    return;
  }
  m_in_fx = fx;
  m_in_fx->setActive(false);
  setLoadComplete(IN_FX);
}

void CmnLoveMax::setLoadComplete(LOADCOMPLETE_FLAG flag) {
  m_loadcomplete_flags |= flag;
  // With the tap catcher first, the flags go from 1 to 1 | 2 = 3, which is ALL_LOADED. If one load
  // has failed, the step is END, and the other arriving late does not revive the presentation.
  if ((m_loadcomplete_flags & ALL_LOADED) == ALL_LOADED && m_step == STEP::INIT) {
    m_step = STEP::INIT_END;
  }
}

void CmnLoveMax::moveAnimObjs(Vec3 position) {
  for (const Ref<SceneObject>& part : m_anim_objs) part->set_localPosition(position);
}

bool CmnLoveMax::play() { return m_is_play_start = isValid(); }

bool CmnLoveMax::play(Action end_callback) {
  m_on_end_callback = std::move(end_callback);
  const bool is_started = play();
  // Nothing to show, or its parts failed to load: its owner hears of the end all the same.
  if (!is_started || m_step == STEP::END) m_on_end_callback.take()();
  return is_started;
}

void CmnLoveMax::onFrame() {
  switch (m_step) {
    case STEP::INIT_END:
      if (m_is_play_start) startIn();
      return;
    case STEP::IN:
      if (isAnimationEnd()) onInEnd();
      return;
    case STEP::WAIT:
      if (!isTouchScreenShown()) onTouched();
      return;
    // Reached with a callback still pending when a load fails after `play`. `take` empties it, so
    // later frames in END do not run it again.
    case STEP::END:
      if (m_is_play_start) m_on_end_callback.take()();
      return;
    default: return;
  }
}

void CmnLoveMax::startIn() {
  moveAnimObjs(Vec3());
  // Without the clip the effect stays hidden, and since `playClip` has stopped the animation, IN
  // ends on a following frame.
  if (playClip(UI_IN00_ANIM_NAME) && m_in_fx) m_in_fx->setActive(true);
  m_step = STEP::IN;
}

void CmnLoveMax::onInEnd() {
  m_sound_data =
      Sound::onShotVoice(m_card_csvdata->GetVoiceID(CardCsvData::VOICE_TYPE::LOVE_UP), 1);
  ScreenEffectMgr::Instance()->createWall();
  m_has_wall = true;
  if (m_get_honor_ids.empty()) {
    showTouchScreen();
    m_step = STEP::WAIT;
    return;
  }
  // The step is set before the window opens, so that `onHonorEnd` can set WAIT even if it is
  // called at once. `onFrame` does nothing in HONOR. The list is emptied, so a later presentation
  // does not announce the same honors.
  m_step = STEP::HONOR;
  HonorMgr::Instance()->OpenGetHonorWindow(std::exchange(m_get_honor_ids, {}),
                                           bind(this, &CmnLoveMax::onHonorEnd));
}

void CmnLoveMax::onHonorEnd() {
  showTouchScreen();
  m_step = STEP::WAIT;
}

void CmnLoveMax::onTouched() {
  // `close` already takes the wall down and clears `m_has_wall`, so the block below then has
  // nothing to do. Without it, the voice and the effect are kept until the owner calls `close`.
  if (mp_is_autoclose) close();
  if (const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance(); m_has_wall && effects) {
    effects->clearCreateWall();
  }
  m_has_wall = false;
  // END comes before the callback, which therefore finds `isPlayEnd` true.
  m_step = STEP::END;
  m_on_end_callback.take()();
}

void CmnLoveMax::close() {
  tearDown();
  object()->setActive(false);
}

// The wall is still up when a presentation is cut short.
void CmnLoveMax::tearDown() {
  // Emptied as it is released, so that calling `tearDown` again does not release the same sound
  // twice.
  if (m_sound_data) std::exchange(m_sound_data, nullptr)->release();
  destroy(m_in_fx);
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  if (std::exchange(m_has_wall, false) && effects) effects->clearCreateWall();
}

void CmnLoveMax::onDestroyed() {
  tearDown();
  Presentation::onDestroyed();
}

}  // namespace ui::cmn
