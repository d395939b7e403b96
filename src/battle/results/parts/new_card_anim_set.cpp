/*
 * Plays the full-screen reveal of a new card or buddy, and draws the drop rows of the result in
 * their closed or opened look. RevealBase holds the shared sequence: play starts the clips,
 * onFrame moves through the steps on finished clips and on the player's push, and the callback
 * given to play ends it. The card and buddy sets supply the picture and voice, so setInfo belongs
 * before play. GetItemListItem stands apart and reads its reward from ResultMgr by index.
 */
#include "battle/results/parts/new_card_anim_set.h"

#include "app/input/input_mgr.h"
#include "app/sound/sound_data.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::result {

REGISTER_COMPONENT(NewCardAnimSet);
REGISTER_COMPONENT(NewBuddyAnimSet);
REGISTER_COMPONENT(GetItemListItem);

namespace {

constexpr int32_t kPictureSize = 10;
constexpr std::string_view kOpenFx = "ef_Exp_ResultItem";

// Stops first, so a clip still running gives way to the new one. A missing animation is skipped,
// and notPlaying counts it as finished, so an absent part can't hold up a reveal.
void playOn(const Ref<Animation>& anim, std::string_view clip) {
  if (!anim) return;
  anim->stop();
  anim->play(clip);
}

bool notPlaying(const Ref<Animation>& anim) { return !anim || !anim->isPlaying(); }

Ref<Animation> animOf(const Ref<SceneObject>& object) {
  return object ? object->getComponent<Animation>() : Ref<Animation>();
}

int32_t rankOf(RARITY rarity) { return toInt(CardMgr::convRarity2RarityRank(rarity)); }

RARITY cardRarity(int32_t id) {
  const auto row = CardDataContainer::Instance()->getCardCsvData(id);
  // An id without a row in the master data is treated as NORMAL, so a cover can still be chosen.
  return row ? RARITY(row->rarity) : RARITY::NORMAL;
}

RARITY sphereRarity(int32_t id) {
  const auto row = SphrContainer::Instance()->getData(id);
  return row ? RARITY(row->rarity) : RARITY::NORMAL;
}

}  // namespace

Ptr<proto::CardInfo> rewardCard(const proto::ResultRewardInfo& reward) {
  // The first unique id stands for the reward; 0 is passed when it has none.
  return CardUtility::GetCardInfoFromID(reward.uniqid.empty() ? 0 : reward.uniqid.front(),
                                        reward.reward.reward_typeid, CardUtility::Place{});
}

// The reveals.

void RevealBase::play(Action cb) {
  m_step = STEP::IN;
  m_cb = std::move(cb);
  // The objects are activated before uiInOut starts clips on them, since hide left them inactive.
  m_bg_obj->object()->setActive(true);
  picture()->setActive(true);
  uiInOut(true);
}

bool RevealBase::isAnimEnd() const { return notPlaying(m_bg_obj) && notPlaying(animOf(picture())); }

void RevealBase::uiInOut(bool is_in) {
  m_bg_obj->stop();
  // The background has no closing clip here: on the way out it is merely stopped, and isAnimEnd
  // then waits for the picture.
  if (is_in) m_bg_obj->play(BG_IN_ANIM_NAME);
  playOn(animOf(picture()), is_in ? CHR_IN_ANIM_NAME : CHR_OUT_ANIM_NAME);
}

void RevealBase::hide() {
  m_bg_obj->object()->setActive(false);
  picture()->setActive(false);
  // The exchange empties the field before the release, so hiding twice releases the voice once.
  if (cutinSound) std::exchange(cutinSound, nullptr)->release();
}

void RevealBase::onFrame() {
  switch (m_step) {
    case STEP::IN:
      if (!isAnimEnd()) return;
      m_step = STEP::IDLE;
      // The greeting waits until the opening clips are over; the handle is kept for hide to
      // release.
      cutinSound = Sound::onShotVoice(cutinVoiceID, 1.0f);
      return;
    case STEP::IDLE:
      if (!inputMgr().isPush()) return;
      // A push first leads to the honors, if there are some. They are used up when their window
      // opens, so after it closes the step is IDLE again and the next push goes on to OUT.
      if (getHonorIDs && !getHonorIDs->empty()) {
        m_step = STEP::HONOR;
      } else {
        m_step = STEP::OUT;
        uiInOut(false);
      }
      return;
    case STEP::HONOR:
      if (!getHonorIDs || getHonorIDs->empty()) return;
      m_step = STEP::HONOR_WAIT;
      // The ids are moved out and the optional is emptied in one go, which keeps the same honors
      // from being shown again. HONOR_WAIT has no case below, so the reveal rests until the
      // callback.
      HonorMgr::Instance()->OpenGetHonorWindow(*std::exchange(getHonorIDs, std::nullopt),
                                               bind(this, [this] { m_step = STEP::IDLE; }));
      return;
    case STEP::OUT:
      if (!isAnimEnd()) return;
      // The step is set before the callback, so a callback that calls play again keeps its new IN
      // step. The objects stay active here; hide is what turns them off.
      m_step = STEP::NONE;
      if (m_cb) m_cb();
      return;
    default: return;
  }
}

void NewCardAnimSet::onCreate() {
  RevealBase::onCreate();
  // The picture is prepared first and the set then hidden, so nothing shows until play.
  m_chr_img->initialize(kPictureSize);
  hide();
}

Ref<SceneObject> NewCardAnimSet::picture() const { return m_chr_img->object(); }

void NewCardAnimSet::setInfo(const Ptr<proto::CardInfo>& info) {
  if (info) setData(CardDataContainer::Instance()->getCardCsvData(info->cardid));
}

void NewCardAnimSet::setData(const Ptr<const CardCsvData>& data) {
  if (!data) return;
  // Swaps the last two characters of the sprite's current name for the rarity in two digits: a
  // name ending in "03" with rarity 5 ends in "05". As the ending keeps its length, the next card
  // can replace it the same way.
  const std::string& name = m_rarity_img->spriteName();
  m_rarity_img->set_spriteName(fmt::format(
      "{}{:02d}", name.substr(0, name.size() - std::min<size_t>(2, name.size())), data->rarity));
  m_comment_lbl->set_text(data->GetComment(CardCsvData::COMMENT_TYPE::GACHA));
  m_chr_img->setData(data);
  cutinVoiceID = data->GetVoiceID(std::remove_cvref_t<decltype(*data)>::VOICE_TYPE::GREETING);
}

bool NewCardAnimSet::isAnimEnd() const {
  // The card adds its rarity and comment clips to the shared ones, so IN and OUT last until the
  // slowest of the four is done.
  return RevealBase::isAnimEnd() && notPlaying(m_rarity_obj) && notPlaying(m_comment_obj);
}

void NewCardAnimSet::uiInOut(bool is_in) {
  RevealBase::uiInOut(is_in);
  playOn(m_rarity_obj, is_in ? RARITY_IN_ANIM_NAME : RARITY_OUT_ANIM_NAME);
  playOn(m_comment_obj, is_in ? COMMENT_IN_ANIM_NAME : COMMENT_OUT_ANIM_NAME);
}

void NewBuddyAnimSet::onCreate() {
  RevealBase::onCreate();
  m_buddy_img->initialize(kPictureSize);
  hide();
}

Ref<SceneObject> NewBuddyAnimSet::picture() const { return m_buddy_img->object(); }

void NewBuddyAnimSet::setInfo(int32_t buddyid) {
  // An id of 0 means no buddy and keeps the data set before.
  if (buddyid != 0) setData(BuddyDataContainer::Instance()->getBuddyCsvData(buddyid));
}

void NewBuddyAnimSet::setInfo(const Ptr<proto::BuddyInfo>& info) {
  if (info) setInfo(info->buddyid);
}

void NewBuddyAnimSet::setData(const Ptr<const BuddyCsvData>& data) {
  if (!data) return;
  m_buddy_img->setData(data);
  cutinVoiceID = data->GetVoiceID(std::remove_cvref_t<decltype(*data)>::VOICE_TYPE::GREETING);
}

// The drop rows.

bool GetItemListItem::updateItem() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  if (!results || !results->res_data()) return false;
  const auto& drop = results->res_data()->drop;
  // False tells the caller that there is no drop for this index; the row is then left untouched.
  if (m_index < 0 || m_index >= std::ssize(drop.rewards)) return false;
  const proto::ResultRewardInfo& reward = drop.rewards.at(m_index);
  if (drop.is_opens.at(m_index)) {
    if (m_reward_icon) {
      m_reward_icon->object()->setActive(true);
      m_reward_icon->setReward(reward, true, false);
    }
    // Repeated updates while the clip runs don't start the opening effect again.
    if (!m_anim_obj->isPlaying()) playOpenAnimation();
    return true;
  }
  if (m_reward_icon) m_reward_icon->object()->setActive(false);
  m_anim_obj->object()->setActive(true);
  // Rewound before it is stopped, so a row that is used again doesn't keep a pose from the middle
  // of the opening.
  if (m_anim_obj->isPlaying()) {
    m_anim_obj->rewind();
    m_anim_obj->stop();
  }
  for (const DEFAULT_SCALE& closed : m_close_scales) {
    // Puts the stored scales of the closed look back on their targets.
    if (closed.target) closed.target->set_localScale(closed.scale);
  }
  using enum REWARD_TYPE;
  const int32_t id = reward.reward.reward_typeid;
  const auto cover = [this](int32_t rank, std::string_view base) {
    // The rank picks the cover in two digits: rank 3 gives "Result_CoverCard_03".
    m_cover_img->set_spriteName(fmt::format("Result_CoverCard_{:02d}", rank));
    m_base_img->set_spriteName(base);
  };
  switch (reward.reward.type) {
    case CARD:
    case CARD_STACK: cover(rankOf(cardRarity(id)), "Result_CardBase"); break;
    case SPHR: cover(rankOf(sphereRarity(id)), "Result_CardBase"); break;
    // Buddies have no rarity lookup here; each gets the gold cover.
    case BUDDY: cover(toInt(CARD_RARITYRANK::GOLD), "Result_CardBase"); break;
    case COMPLETE_ITEM:
    case ITEM:
      m_cover_img->set_spriteName("Result_CoverItem");
      m_base_img->set_spriteName("Result_ItemBase");
      break;
    // Other reward types keep the cover and base that the row already has.
    default: break;
  }
  return true;
}

void GetItemListItem::playOpenAnimation() {
  m_anim_obj->play(OPEN_ANIM_NAME);
  EffectMgr::Instance()->create2D(kOpenFx, object());
  m_anim_obj->object()->setActive(true);
  m_anim_obj->play(OPEN_ANIM_NAME);
  // The row shows its opened look at once, while the effect plays.
  if (const Ref<AnimationState> state = m_anim_obj->state(OPEN_ANIM_NAME)) {
    // Moving the clip's time to its end and then sampling applies the last frame now, without
    // waiting for playback.
    state->time = state->length();
  }
  m_anim_obj->sample();
}

}  // namespace ui::result
