/*
 * Fills and plays the parts of a reveal: the card or buddy picture, the comment, the cut-in and
 * the rarity mark. Each `set` starts from a cleared part, so nothing of the previous reward stays,
 * and then keeps what the later play calls need. That is why voices, cut-in clips and the glow do
 * nothing useful until `set` has run. Pictures and the glow load asynchronously, and a part holds
 * its voice or glow until it releases or deletes it.
 */
#include "gacha/result/gacha_re_parts.h"

#include "app/sound/sound_data.h"
#include "assets/pictures/texture_mgr.h"
#include "fx/game/effect_mgr.h"
#include "gacha/gacha_selector.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

namespace ui::gacha {

REGISTER_COMPONENT(GachaRe_Black);
REGISTER_COMPONENT(GachaRe_Chr);
REGISTER_COMPONENT(GachaRe_Buddy);
REGISTER_COMPONENT(GachaRe_Comment);
REGISTER_COMPONENT(GachaRe_CutIn);
REGISTER_COMPONENT(GachaRe_Rarity);

namespace {

// The large pictures of a reveal.
constexpr int32_t kPictureSize = 10;

// The exchange empties the field before the release, so calling this again does nothing.
void release(Ptr<SoundData2D>& voice) {
  if (voice) std::exchange(voice, nullptr)->release();
}

void loadPicture(Ptr<const CardCsvData> row, const TextureMgr::OnLoad& on_load) {
  TextureMgr::loadCardIconAsync(row, kPictureSize, false, on_load);
}
void loadPicture(Ptr<const BuddyCsvData> row, const TextureMgr::OnLoad& on_load) {
  TextureMgr::loadBuddyIconAsync(row, kPictureSize, on_load);
}

int32_t voiceOf(const CardCsvData& row) {
  return row.GetVoiceID(CardCsvData::VOICE_TYPE::GREETING);
}
int32_t voiceOf(const BuddyCsvData& row) {
  return row.GetVoiceID(BuddyCsvData::VOICE_TYPE::GREETING);
}

// The unused pointer only selects the overload: it tells the shared template which of the two rows
// in the result belongs to its part.
Ptr<const CardCsvData> rowOfResult(const GachaResultData& result, const GachaRe_Chr*) {
  return result.card_csv;
}
Ptr<const BuddyCsvData> rowOfResult(const GachaResultData& result, const GachaRe_Buddy*) {
  return result.buddy_csv;
}

}  // namespace

// Character and buddy pictures

template <class T, class Row>
void GachaRe_Figure<T, Row>::setRow(Ptr<const Row> shown) {
  // A null row stops after this, which leaves the part empty and hidden.
  clear();
  if (!shown) return;
  this->m_img->object()->setActive(true);
  // Kept for `playVoice`, which takes the greeting from this row.
  row() = shown;
  const Ref<TextureWidget> img = this->m_img;
  loadPicture(shown, bind(this, [img](Ptr<Texture> texture) {
                if (img) img->set_texture(std::move(texture));
              }));
}

template <class T, class Row>
void GachaRe_Figure<T, Row>::set(const GachaResultData& result_data) {
  // In a multi draw, a reward that is not new empties the part instead of leaving the last figure
  // on show.
  const bool is_shown = ::gacha::GachaDefs::isGachaPlaySingle() ||
                        (::gacha::GachaDefs::isGachaPlayMulti() && result_data.is_new);
  const auto row = rowOfResult(result_data, static_cast<const T*>(this));
  if (is_shown && row) {
    setRow(row);
  } else {
    clear();
  }
}

template <class T, class Row>
void GachaRe_Figure<T, Row>::playVoice() {
  // The old voice is released first, since the field holds just one and the next line overwrites
  // it.
  release(m_voice);
  if (const Ptr<const Row>& shown = row()) m_voice = Sound::onShotVoice(voiceOf(*shown), 1.0f);
}

template <class T, class Row>
void GachaRe_Figure<T, Row>::stopVoice() {
  release(m_voice);
}

// The template's longer members are defined in this source file, so they must be instantiated here
// for other files to link; a further kind of figure needs its own line.
template class GachaRe_Figure<GachaRe_Chr, CardCsvData>;
template class GachaRe_Figure<GachaRe_Buddy, BuddyCsvData>;

// Comment

void GachaRe_Comment::clear() {
  m_lbl->set_text("");
  m_anim_state = nullptr;
  window_base->setActive(false);
}

void GachaRe_Comment::set(std::string_view text) {
  clear();
  window_base->setActive(true);
  m_lbl->set_text(std::string(text));
}

void GachaRe_Comment::set(const GachaResultData& result_data) {
  // A result without a card, such as a buddy, closes the window.
  if (!result_data.card_csv) return clear();
  set(result_data.card_csv->GetComment(CardCsvData::COMMENT_TYPE::GACHA));
}

// Cut-in

void GachaRe_CutIn::clear() {
  m_img_cutin->set_texture(nullptr);
  m_img_buddy->set_texture(nullptr);
  m_bg_obj->setActive(false);
  m_anim_state = nullptr;
  // Without this record `isValid` is false, and `playAnim` and `playVoice` return without effect.
  m_info.reset();
  stopVoice();
}

void GachaRe_CutIn::set(const proto::GachaPlay2ReceiveData& receive_data) {
  clear();
  // Without an entry the part stays cleared; of several, just the first is used.
  if (receive_data.cutin.empty()) return;
  m_info = receive_data.cutin.front();
  const int32_t pictid = m_info->pictid;
  if (m_info->reward_type != toInt(REWARD_TYPE::BUDDY)) return showCutinImage(pictid);
  // A buddy's own picture is tried first. If it does not load, the same `pictid` is used for a
  // cut-in image instead.
  loadBuddyImage(pictid, bind(this, [this, pictid](Ptr<Texture> texture) {
                   if (!texture) return showCutinImage(pictid);
                   m_img_buddy->object()->setActive(true);
                   m_img_buddy->set_texture(std::move(texture));
                   m_bg_obj->setActive(true);
                   m_img_cutin->object()->setActive(false);
                 }));
}

// Hides the buddy picture and its background first, as the two kinds of picture exclude each
// other.
void GachaRe_CutIn::showCutinImage(int32_t pictid) {
  m_img_buddy->object()->setActive(false);
  m_bg_obj->setActive(false);
  m_img_cutin->object()->setActive(true);
  loadCutinImage(pictid, bind(this, [this](Ptr<Texture> texture) {
                   // A failed load hides the widget, so no blank picture stays up.
                   if (!texture) m_img_cutin->object()->setActive(false);
                   m_img_cutin->set_texture(std::move(texture));
                 }));
}

void GachaRe_CutIn::loadCutinImage(int32_t pictid, OnTexture callback) {
  TextureMgr::loadAsync(formatText(CUTIN_IMG_PATH, pictid),
                        bind(this,
                             [callback](Ptr<Texture> texture) {
                               if (callback) callback(std::move(texture));
                             }),
                        this);
}

void GachaRe_CutIn::loadBuddyImage(int32_t pictid, OnTexture callback) {
  TextureMgr::loadBuddyIconPictIDAsync(pictid, kPictureSize,
                                       bind(this, [callback](Ptr<Texture> texture) {
                                         if (callback) callback(std::move(texture));
                                       }));
}

void GachaRe_CutIn::playAnim(ANIM_TYPE anim_type) {
  if (!m_info) return;
  if (!object()->activeSelf()) object()->setActive(true);
  switch (anim_type) {
    case ANIM_TYPE::IN: return playClip(ANIM_IN_NAME);
    case ANIM_TYPE::OUT: return playClip(ANIM_OUT_NAME);
    case ANIM_TYPE::LOOP: return playClip(ANIM_LOOP_NAME);
    default: return;
  }
}

void GachaRe_CutIn::addAnimCurrentTime(float time) {
  // Moves relative to the current position: at 0.5, adding 0.25 samples the clip at 0.75. Without
  // a started clip nothing moves.
  if (m_anim_state) setAnimCurrentTime(m_anim_state->time + time);
}

void GachaRe_CutIn::playVoice() {
  release(m_voice);
  if (m_info) m_voice = Sound::onShotVoice(m_info->voiceid, 1.0f);
}

void GachaRe_CutIn::stopVoice() { release(m_voice); }

bool GachaRe_CutIn::isPlayVoice() const { return m_voice && !m_voice->isEnd(); }

// Rarity

void GachaRe_Rarity::clear() {
  for (const Ref<Sprite>& icon : m_icons) {
    if (icon) icon->object()->setActive(false);
  }
  m_rarity = RARITY::NULL_;
  m_limit_count = 0;
  m_anim_state = nullptr;
  deleteFX();
}

void GachaRe_Rarity::set(RARITY rarity, int32_t limit_count) {
  clear();
  m_rarity = rarity;
  m_limit_count = limit_count;
  const int32_t value = toInt(rarity);
  // The rarity and limit count are already stored, so `rarity()` answers even when no mark is
  // shown. The size test also keeps the `at(1)` below in range.
  if (value < toInt(RARITY::NORMAL) || value > toInt(RARITY::LEGEND) || m_icons.size() < kIconCount)
    return;
  const Ref<Sprite> icon = m_icons.at(rarity == RARITY::LEGEND ? 1 : 0);
  if (!icon) return;
  // A rarity of 3 gives "Rarity_03" with a limit count of 0, and "Rarity_03_02" with a limit count
  // of 2.
  icon->set_spriteName(limit_count < 1 ? formatText(ICON_NAME_FMT, value)
                                       : formatText(LIMIT_ICON_NAME_FMT, value, limit_count));
  icon->object()->setActive(true);
}

void GachaRe_Rarity::set(const GachaResultData& result_data) {
  // A card takes precedence over a buddy; a result with neither resets the mark to `NULL_`.
  if (result_data.card_csv)
    return set(RARITY(result_data.card_csv->rarity), result_data.card_csv->limit_count);
  if (result_data.buddy_csv)
    return set(RARITY(result_data.buddy_csv->rarity), result_data.buddy_csv->limit_count);
  set(RARITY::NULL_, 0);
}

void GachaRe_Rarity::playFX() {
  deleteFX();
  // `RARE` itself gives 0, the first name. A rarity valued two above it gives 2, and with a limit
  // count of 3 the effect is "ef_Cmn_RarerityUltra03".
  const int32_t index = toInt(m_rarity) - toInt(RARITY::RARE);
  // The token rarities have no mark, and so no glow.
  if (index < 0 || index >= std::ssize(ICON_FX_NAMES)) return;
  m_fx = EffectMgr::Instance()->create2DAsync(formatText(ICON_FX_NAMES.at(index), m_limit_count),
                                              Global::ANCHOR::T, Global::LAYER::N_FX);
}

void GachaRe_Rarity::deleteFX() {
  // The reference is dropped along with the object, so `clear` and `playFX` can both call this
  // with no glow present.
  if (m_fx) destroy(m_fx);
  m_fx = nullptr;
}

}  // namespace ui::gacha
