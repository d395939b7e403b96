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
  const auto row =
      card_info ? CardDataContainer::Instance()->getCardCsvData(card_info->cardid) : nullptr;
  if (!row) return true;
  m_card_csvdata = row;
  object()->setActive(true);
  for (const Ref<SceneObject>& part : m_anim_objs) part->setActive(false);
  m_chr_img->initialize(kLargePicture, false);
  m_chr_img->setDataFromCardInfo(card_info);
  m_name_lbl->set_text(row->name);
  m_body_lbl->set_text(row->GetComment(CardCsvData::COMMENT_TYPE::LOVE_MAX));

  m_is_play_start = false;
  tearDown();
  m_in_fx = EffectMgr::Instance()->create2D(IN_FX_NAME, Global::getAnchor(Global::ANCHOR::C));
  if (m_in_fx) {
    m_in_fx->setActive(false);
    m_in_fx->setLocalZ(m_chr_img->object()->parent()->localPosition().z - 1);
    loadTouchScreen();
  } else {
    m_step = STEP::END;
  }
  return true;
}

bool CmnLoveMax::play(Action end_callback) {
  m_on_end_callback = std::move(end_callback);
  const bool is_started = play();
  // Nothing to show, or its parts failed to load: its owner hears of the end all the same.
  if (!is_started || m_step == STEP::END) m_on_end_callback.take()();
  return is_started;
}

void CmnLoveMax::onFrame() {
  Presentation::onFrame();
  if (m_step == STEP::END && m_is_play_start) m_on_end_callback.take()();
}

Routine CmnLoveMax::perform() {
  for (const Ref<SceneObject>& part : m_anim_objs) part->setActive(true);
  if (m_in_fx) m_in_fx->setActive(true);
  co_await playClip(UI_IN00_ANIM_NAME);

  m_sound_data = Sound::onShotVoice(m_card_csvdata->GetVoiceID(CardCsvData::VOICE_TYPE::LOVE_UP));
  ScreenEffectMgr::Instance()->createWall();
  m_has_wall = true;
  co_await announceHonors();
  co_await waitForTap();

  ScreenEffectMgr::Instance()->clearCreateWall();
  m_has_wall = false;
  m_step = STEP::END;
  if (mp_is_autoclose) close();
  m_on_end_callback.take()();
}

Routine CmnLoveMax::announceHonors() {
  if (m_get_honor_ids.empty()) co_return;
  m_is_announcing = true;
  HonorMgr::Instance()->OpenGetHonorWindow(std::exchange(m_get_honor_ids, {}),
                                           bind(this, [this] { m_is_announcing = false; }));
  co_await until([&] { return !m_is_announcing; });
}

void CmnLoveMax::close() {
  tearDown();
  object()->setActive(false);
}

// The wall is still up when a presentation is cut short.
void CmnLoveMax::tearDown() {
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
