/*
 * Runs the result panel that shows the gains of a battle and plays them out step by step.
 * initialize must come first: it stores the result data that nearly everything else reads, fills
 * the labels and requests the level-up window. After that, repeated calls of updateDirection drive
 * a state machine in m_direction, from LOAD through the experience bar, the level-up window, the
 * drops and the unlock notices to END. A petit raid goes to END without the drops and notices. A
 * touch shortens the bar and drop steps, and reveals of new cards and buddies hold the drops back
 * until their callbacks have closed them.
 */
#include "battle/results/parts/dravel_result_set.h"

#include "app/input/input_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "battle/results/result_data.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/core/time.h"
#include "home/honors/honor_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/parts/rewards/cmn_level_up.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::result {

REGISTER_COMPONENT(AutoFusionInfoLabel);
REGISTER_COMPONENT(DravelResultSet);

namespace {

using RESULT_KIND = results::RESULT_KIND;
using CardInfoWindow = cardinfo::CardInfoWindow;
constexpr int32_t kPictureSize = 80;

// A missing animation is skipped here and counts as finished in notPlaying, so a panel without one
// can't stall the steps that wait for isAnimEnd.
void playOn(const Ref<Animation>& anim, std::string_view clip) {
  if (!anim) return;
  anim->stop();
  anim->play(clip);
}

bool notPlaying(const Ref<Animation>& anim) { return !anim || !anim->isPlaying(); }

Ref<Animation> animOf(const Ref<Component>& part) {
  return part ? part->getComponent<Animation>() : Ref<Animation>();
}

}  // namespace

// The notice of automatic fusion.

void AutoFusionInfoLabel::onCreate() {
  OZMComponent::onCreate();
  // The scale as designed is the base for every later resize, so it is read before SetText changes
  // it.
  baseSize = backgroundTransform->localScale();
  labelHeightPerLine = infoLabel->object()->localScale().y * infoLabel->relativeSize().y;
}

void AutoFusionInfoLabel::Open() { infoObject->Open(); }

// Grows the background only for lines beyond BaseLineNum: two lines too many add twice
// labelHeightPerLine. The size starts from baseSize each time, so repeated calls don't add up and
// a shorter text shrinks it again.
void AutoFusionInfoLabel::SetText(std::string_view text) {
  infoLabel->set_text(text);
  const int32_t lines = std::max(BaseLineNum, infoLabel->lineCount());
  Vec3 size = baseSize;
  if (lines > BaseLineNum) size.y += static_cast<float>(lines - BaseLineNum) * labelHeightPerLine;
  backgroundTransform->set_localScale(size);
}

// Either flag alone picks its own text, 0 for fusion and 1 for loveup; both together give the two
// texts on separate lines.
void AutoFusionInfoLabel::show(bool is_fusion, bool is_loveup) {
  if (!is_fusion && !is_loveup) return;
  Open();
  if (is_fusion && is_loveup) {
    SetText(StrTable::format(StrTable::RESULT, 120, 0) + "\n" +
            StrTable::format(StrTable::RESULT, 120, 1));
  } else {
    SetText(StrTable::format(StrTable::RESULT, 120, is_fusion ? 0 : 1));
  }
}

void AutoFusionInfoLabel::Close() {
  if (infoObject->is_open) infoObject->Close();
}

// The panel.

bool DravelResultSet::isPetitRaid() const { return m_res_data->kind == RESULT_KIND::PETIT_RAID; }

int32_t DravelResultSet::dropCount() const {
  return static_cast<int32_t>(m_res_data->drop.rewards.size());
}

// Returns false without touching the panel when there is no data. The labels and bars start from
// the old experience and the gains, and initDirection comes last because it reads both the stored
// data and the answer flag.
bool DravelResultSet::initialize(const Ptr<results::ResultData>& res_data) {
  if (!res_data) return false;
  m_res_data = res_data;
  m_dravel_img->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
  setDravelImage(res_data->dravel.select_dravel_type, res_data->dravel.costume_id);
  setGetMoney(res_data->money.get_money);
  setGetBP(res_data->bp.get_bp);
  setGetExp(res_data->exp.get_exp);
  setNextLvExp(res_data->exp.now.nextlv_exp);
  // Both bars run from 0 to 100 while the setters take a fraction, so 0.25 is shown as 25.
  m_exp_bar->setRange(0, 100);
  m_bp_bar->setRange(0, 100);
  setBp();
  const auto& user = gameMgr().user_info();
  // A maximum of 0 would divide by zero, so it shows an empty bar, as does a missing user. Points
  // above the maximum are cut to a full bar: 120 of 100 gives 1.0.
  setBpBar(
      user && user->bp_max != 0
          ? std::clamp(static_cast<float>(user->bp) / static_cast<float>(user->bp_max), 0.0f, 1.0f)
          : 0.0f);
  setExpBar(res_data->exp.old.expper);
  // The answer may come before or after initDirection runs below. If it comes first, the step set
  // in the callback would be overwritten, so the flag lets initDirection start at EXP; otherwise
  // the panel would wait in LOAD with nothing left to move it on.
  UIMgr::create2DAsync("Cmn_LevelUp", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // Without the window the gains play on all the same.
                              m_is_lvup_answered = true;
                              m_direction.step = STEP::EXP;
                              if (!made) return;
                              m_lvup_direct = made->getComponent<cmn::CmnLevelUp>();
                              if (m_lvup_direct) {
                                m_lvup_direct->initialize(*m_res_data);
                                made->setActive(false);
                              }
                            }),
                       object());
  if (isPetitRaid() || dropCount() == 0) {
    // With nothing to list, the spoils heading goes too: the whole part of the gains panel that
    // holds the list is hidden. A list outside that panel hides alone.
    const Ref<SceneObject> panel = m_getpoint_obj->object();
    // Climbs until the parent is the gains panel. If the climb ends at an object without a parent,
    // the panel was not above the list, and only the list is hidden.
    Ref<SceneObject> drop_area = m_dropitem_list->object();
    while (drop_area->parent() && drop_area->parent() != panel) drop_area = drop_area->parent();
    (drop_area->parent() ? drop_area : m_dropitem_list->object())->setActive(false);
  } else {
    m_dropitem_list->setItemCount(dropCount(), dropCount(), true);
    setDropItemIdx(0, false);
  }
  initDirection();
  return true;
}

// Sets the state machine to its start. last_open_idx is -1 because no drop has been handled, while
// open_idx names the next one to open.
void DravelResultSet::initDirection() {
  const auto& exp = m_res_data->exp;
  m_direction.step = m_is_lvup_answered ? STEP::EXP : STEP::LOAD;
  m_direction.rest_time = 0;
  m_direction.open_idx = 0;
  m_direction.last_open_idx = -1;
  m_direction.expper_now = exp.old.expper;
  m_direction.unlock_dravel_idx = 0;
  if (exp.now.lv == exp.old.lv) {
    m_direction.expper_value = exp.now.expper - exp.old.expper;
  } else if (exp.now.lv > exp.old.lv) {
    // The amount to fill is counted in whole bars: the rest of the old level, the part reached in
    // the new one, and one for each level between. From level 5 at 0.8 to level 7 at 0.3 that is
    // 0.2 + 0.3 + 1 = 1.5.
    m_direction.expper_value =
        (1 - exp.old.expper) + exp.now.expper + static_cast<float>(exp.now.lv - exp.old.lv - 1);
  }
}

void DravelResultSet::onCreate() {
  TComponentSingleton::onCreate();
  // Out of sight until they first slide in.
  m_dravel_img->object()->setActive(false);
  m_getpoint_obj->object()->setActive(false);
  m_getlevelup_obj->object()->setActive(false);
}

void DravelResultSet::onDestroyed() {
  // The level-up window was created through this panel, which therefore destroys its object when
  // it goes.
  if (m_lvup_direct) destroy(m_lvup_direct->object());
  TComponentSingleton::onDestroyed();
}

void DravelResultSet::setDravelImage(DRAVEL_TYPE type, int32_t costume_id) {
  m_dravel_img->setType(toInt(type));
  m_dravel_img->setCostume(costume_id);
}

void DravelResultSet::setGetMoney(int32_t value) {
  m_get_money_lbl->set_text(StrTable::format(StrTable::RESULT, 0, 0, value));
}

void DravelResultSet::setGetBP(int32_t value) {
  m_get_bp_lbl->set_text(StrTable::format(StrTable::RESULT, 0, 0, value));
}

void DravelResultSet::setGetExp(int32_t value) {
  m_get_exp_lbl->set_text(StrTable::format(StrTable::RESULT, 0, 0, value));
}

void DravelResultSet::setNextLvExp(int32_t value) {
  m_nextlv_exp_lbl->set_text(StrTable::format(StrTable::RESULT, 10, 0, value));
}

void DravelResultSet::setBp() {
  const auto& user = gameMgr().user_info();
  m_bp_lbl->set_text(
      StrTable::format(StrTable::RESULT, 0, 1, user ? user->bp : 0, user ? user->bp_max : 0));
}

void DravelResultSet::setBpBar(float value) { m_bp_bar->setValue(value * 100); }

void DravelResultSet::setExpBar(float value) { m_exp_bar->setValue(value * 100); }

void DravelResultSet::setDropItemIdx(int32_t idx, bool is_scroll) {
  m_dropitem_list->setItemIndex(idx, is_scroll);
}

// Slides the panel in or out. Both animations are stopped first, and the objects hidden in
// onCreate are activated before their clips play. The fusion notice opens with the panel only if
// the drops used automatic fusion or loveup, and closes with it.
void DravelResultSet::uiInOut(bool is_in) {
  const Ref<Animation> picture = animOf(m_dravel_img);
  if (picture) picture->stop();
  m_getpoint_obj->stop();
  if (!is_in) {
    // A petit raid's commander is the score panel's, and was never shown here.
    if (!isPetitRaid()) playOn(picture, CHR_OUT_ANIM00_NAME);
    playOn(m_getpoint_obj, UI_OUT01_ANIM00_NAME);
    autoFusionInfoLabel->Close();
    return;
  }
  if (!isPetitRaid()) {
    m_dravel_img->object()->setActive(true);
    playOn(picture, CHR_IN_ANIM00_NAME);
  }
  m_getpoint_obj->object()->setActive(true);
  playOn(m_getpoint_obj, UI_IN01_ANIM00_NAME);
  const bool fusion = m_res_data->drop.HasUsedAutoFusion();
  const bool loveup = m_res_data->drop.HasUsedAutoLoveup();
  if (!fusion && !loveup) return;
  std::vector<std::string> lines;
  if (fusion) lines.push_back(StrTable::format(StrTable::RESULT, 120, 0));
  if (loveup) lines.push_back(StrTable::format(StrTable::RESULT, 120, 1));
  autoFusionInfoLabel->SetText(fmt::format("{}", fmt::join(lines, "\n")));
  autoFusionInfoLabel->Open();
}

// The bar step waits for this, so neither the slide-in nor the level-up flourish is cut off by
// what follows.
bool DravelResultSet::isAnimEnd() const {
  return notPlaying(animOf(m_dravel_img)) && notPlaying(m_getpoint_obj) &&
         notPlaying(m_getlevelup_obj);
}

void DravelResultSet::lvupAnim() {
  m_getlevelup_obj->object()->setActive(true);
  playOn(m_getlevelup_obj, LVUP_ANIM00_NAME);
  Sound::onShotSE(Sound::SE_ID::DRAVEL_LVUP, 1.0f);
}

// Returns false when the window was not made or does not report itself valid; the caller then has
// to choose the next step itself. On true the step is already LV.
bool DravelResultSet::playLevelUpWindow() {
  if (!m_lvup_direct || !m_lvup_direct->isValid()) return false;
  m_lvup_direct->object()->setActive(true);
  m_lvup_direct->play();
  m_direction.step = STEP::LV;
  return true;
}

// One call advances the current step once. The touch is handled after the step, so it acts on the
// step that this update has just led to; in LOAD, LV, UNLOCK_DRAVEL and END it has no effect.
void DravelResultSet::updateDirection() {
  switch (m_direction.step) {
    case STEP::EXP: updateExpStep(); break;
    case STEP::LV: updateLevelUpStep(); break;
    case STEP::DROP: updateDropStep(); break;
    case STEP::UNLOCK_DRAVEL: updateUnlockStep(); break;
    default: break;
  }
  if (inputMgr().isPush()) hurryOnTouch();
}

// The experience bar fills, with a level-up each time it is full.
void DravelResultSet::updateExpStep() {
  DIRECTION& dir = m_direction;
  if (dir.expper_value > 0) {
    // Moves at most EXPPER_ADD_VALUE per update, so the speed of the bar follows the rate of the
    // calls, not the elapsed time.
    const float d = std::min(dir.expper_value, EXPPER_ADD_VALUE);
    dir.expper_value -= d;
    dir.expper_now += d;
    if (dir.expper_now > 1) {
      // What runs over a full bar goes back to the amount left. From 0.995 a move of 0.01 gives
      // 1.005, so the bar stops at 1 and 0.005 is kept for the next level.
      dir.expper_value += dir.expper_now - 1;
      dir.expper_now = 1;
    }
    // Hundredths added up fall a hair short of a whole bar, or leave a hair to fill.
    constexpr float kHair = 1e-5f;
    // Snapping to exactly 1 is what makes the equality test below work; without it a bar at
    // 0.999999 would miss its level-up here.
    if (1 - dir.expper_now < kHair) dir.expper_now = 1;
    if (dir.expper_value < kHair) dir.expper_value = 0;
    setExpBar(dir.expper_now);
    if (dir.expper_now == 1) {
      lvupAnim();
      // The new level starts from an empty bar, also when nothing is left to fill into it.
      dir.expper_now = 0;
      // With more to fill, the full bar stays in view until the next update draws the new level.
      if (dir.expper_value <= 0) setExpBar(0);
    }
  } else if (isAnimEnd() && !playLevelUpWindow()) {
    dir.step = isPetitRaid() ? STEP::END : STEP::DROP;
  }
}

void DravelResultSet::updateLevelUpStep() {
  if (!m_lvup_direct->isPlayEnd()) return;
  if (isPetitRaid()) {
    m_direction.step = STEP::END;
  } else {
    // The pause keeps the first drop from opening in the moment the window ends. Coming straight
    // from the bar, rest_time is still 0 and the first drop opens on the next update.
    m_direction.rest_time = OPEN_DROP_INTERVAL;
    m_direction.step = STEP::DROP;
  }
}

// The drops open one by one, each after a pause, and a new one is revealed.
void DravelResultSet::updateDropStep() {
  DIRECTION& dir = m_direction;
  // Nothing opens or counts down while a reveal or an info window is up. The callbacks rely on
  // this, since they look up the reward again through last_open_idx.
  if (m_newcardanim_set->isPlay() || m_newbuddyanim_set->isPlay() || isOpenDropItemInfo()) return;
  // A drop opens when the pause is over, and its own pause then starts. Once openDropItem finds
  // none left, the unlock notices follow.
  if (dir.rest_time <= 0) {
    if (openDropItem())
      dir.rest_time = OPEN_DROP_INTERVAL;
    else
      dir.step = STEP::UNLOCK_DRAVEL;
  } else {
    dir.rest_time -= Time::delta();
    // Runs only in the update in which the pause runs out, so an item is revealed once. rest_time
    // stays at or below 0, and the next drop opens as soon as the reveal and its window are gone.
    if (dir.rest_time <= 0 && isOpenDropItemNew()) revealLastItem();
  }
}

// A belt tells of each commander whose buddies were unlocked.
void DravelResultSet::updateUnlockStep() {
  const auto& types = m_res_data->unlock_buddy_dravel_types;
  if (!types.empty()) {
    if (DialogMgr::Instance()->isOpenBeltDialog()) return;
    // The index moves on only through the belt's callback. With two types, the belt is opened for
    // index 0 and again for index 1, and at index 2 the step ends.
    if (m_direction.unlock_dravel_idx < std::ssize(types)) {
      DialogMgr::Instance()->openBeltDialog(
          StrTable::format(StrTable::RESULT, 10, 1), {},
          bind(this, [this] { ++m_direction.unlock_dravel_idx; }));
      return;
    }
  }
  m_direction.step = STEP::END;
}

// A touch fills the bar at once, or opens the drops that are left.
void DravelResultSet::hurryOnTouch() {
  DIRECTION& dir = m_direction;
  if (dir.step == STEP::EXP) {
    // Jumps to the final fill, dropping the level-up flourishes still to come, but not the
    // level-up window. Without that window the touch goes straight on to the drops.
    dir.expper_value = 0;
    dir.expper_now = m_res_data->exp.now.expper;
    setExpBar(dir.expper_now);
    if (!playLevelUpWindow()) openNewDropItem();
  } else if (dir.step == STEP::DROP) {
    // isSkip and isOpenDropItemNew hold touches off while a new item waits for its reveal;
    // otherwise a second touch could run past it.
    const bool busy = m_newcardanim_set->isPlay() || m_newbuddyanim_set->isPlay() ||
                      isOpenDropItemInfo() || isSkip || isOpenDropItemNew();
    if (!busy) openNewDropItem();
  }
}

// The item handled last is new: its reveal, and then its info window.
void DravelResultSet::revealLastItem() {
  const proto::ResultRewardInfo& reward = m_res_data->drop.rewards.at(m_direction.last_open_idx);
  using enum REWARD_TYPE;
  switch (reward.reward.type) {
    case CARD:
    case CARD_STACK:
      m_newcardanim_set->setInfo(rewardCard(reward));
      m_newcardanim_set->setHonor(HonorMgr::GetHonorNewHonorIDs(reward, true));
      m_newcardanim_set->play(bind(this, &DravelResultSet::cbOpenNewCardInfo));
      isSkip = false;
      return;
    case BUDDY:
      m_newbuddyanim_set->setInfo(reward.reward.reward_typeid);
      m_newbuddyanim_set->setHonor(HonorMgr::GetHonorNewHonorIDs(reward, true));
      m_newbuddyanim_set->play(bind(this, &DravelResultSet::cbOpenNewBuddyInfo));
      isSkip = false;
      return;
    // Other kinds of reward have no reveal, even when new, and the drops simply go on.
    default: return;
  }
}

bool DravelResultSet::isOpenDropItemEnd() const { return m_direction.open_idx >= dropCount(); }

// Opens the next drop in order and returns false when none is left. The flag is set before
// updateItems so that the refreshed list shows the item open, and last_open_idx keeps the item for
// the reveal after open_idx moves on.
bool DravelResultSet::openDropItem() {
  if (isOpenDropItemEnd()) return false;
  m_direction.last_open_idx = m_direction.open_idx;
  m_res_data->drop.is_opens.at(m_direction.open_idx) = true;
  m_dropitem_list->updateItems();
  setDropItemIdx(m_direction.open_idx, true);
  ++m_direction.open_idx;
  return true;
}

bool DravelResultSet::isOpenDropItemNew() const {
  const int32_t idx = m_direction.last_open_idx;
  // Both bounds are needed: the index is -1 before the first drop and equals dropCount() after
  // openNewDropItem has opened the rest, for example 3 of 3.
  return idx >= 0 && idx < dropCount() && m_res_data->drop.is_news.at(idx);
}

// Opens plain drops at once up to the next new one, and returns whether it found one. For plain,
// new, plain from the start, drop 0 opens and drop 1 becomes last_open_idx but stays closed. With
// rest_time at 0, the next update opens drop 1 through openDropItem, and its reveal follows after
// the usual pause.
bool DravelResultSet::openNewDropItem() {
  DIRECTION& dir = m_direction;
  if (isPetitRaid()) {
    dir.rest_time = 0;
    dir.step = STEP::END;
    return false;
  }
  dir.step = STEP::DROP;
  auto& drop = m_res_data->drop;
  for (int32_t i = dir.last_open_idx + 1; i < dropCount(); ++i) {
    if (drop.is_news.at(i)) {
      dir.last_open_idx = i;
      m_dropitem_list->updateItems();
      setDropItemIdx(dir.open_idx, true);
      dir.rest_time = 0;
      // Stays set until revealLastItem starts the card or buddy reveal, and blocks further touches
      // meanwhile.
      isSkip = true;
      return true;
    }
    drop.is_opens.at(i) = true;
    ++dir.open_idx;
    dir.last_open_idx = dir.open_idx;
  }
  m_dropitem_list->updateItems();
  // All drops are open now, so the list jumps to the last one without scrolling; max keeps the
  // index at 0 for an empty list.
  setDropItemIdx(std::max(0, dropCount() - 1), false);
  dir.rest_time = 0;
  dir.step = STEP::UNLOCK_DRAVEL;
  return false;
}

// The card window counts as open until its closing has ended, so the next drop does not start
// during its closing animation.
bool DravelResultSet::isOpenDropItemInfo() const {
  const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
  const Ref<ui::buddyinfo::BuddyInfoScene> buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  return (window && !window->isCloseEnd()) || (buddy && buddy->isOpen());
}

// Called when the card's reveal has played. It shows the same reward in the info window, whose
// close callback hides the reveal and puts back the wall that is cleared here.
void DravelResultSet::cbOpenNewCardInfo() {
  const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
  if (isOpenDropItemInfo()) return;
  // Without the window the reveal ends at once.
  if (!window) return cbCloseNewCardInfo();
  const proto::ResultRewardInfo& reward = m_res_data->drop.rewards.at(m_direction.last_open_idx);
  // Set before open, so that the end of this showing is sure to reach the panel.
  window->close_end_cb = bind(this, &DravelResultSet::cbCloseNewCardInfo);
  window->set(rewardCard(reward));
  window->open({.open_anim_idx = 1, .backbtn_type = CardInfoWindow::BACKBTN_TYPE::NONE});
  ScreenEffectMgr::Instance()->clearWall();
}

void DravelResultSet::cbOpenNewBuddyInfo() {
  if (isOpenDropItemInfo()) return;
  const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (!scene) return cbCloseNewBuddyInfo();
  const proto::ResultRewardInfo& reward = m_res_data->drop.rewards.at(m_direction.last_open_idx);
  // The scene is shared and outlives one reveal. Removing this panel's earlier entries first keeps
  // the close handler from running twice for a second buddy.
  scene->onClose.removeAll(this);
  scene->onClose += bind(this, &DravelResultSet::cbCloseNewBuddyInfo);
  scene->Open(reward.reward, true, false);
  // A reward view hides the decide button; a buddy just revealed closes with its OK.
  scene->SetVisibleDecideBtn(true);
  scene->SetDecideBtnType(buddyinfo::BuddyInfoDecideBtn::MODE::OK);
  // A reward without a buddy row opens nothing, and the reveal ends at once.
  if (!scene->isOpen()) return cbCloseNewBuddyInfo();
  ScreenEffectMgr::Instance()->clearWall();
}

void DravelResultSet::cbCloseNewCardInfo() {
  m_newcardanim_set->hide();
  ScreenEffectMgr::Instance()->wall();
}

// Serves both a closed scene and a reveal that had nothing to open, so the scene may be missing.
// Unsubscribing keeps later closings of the scene, opened from elsewhere, from hiding the reveal
// and raising the wall.
void DravelResultSet::cbCloseNewBuddyInfo() {
  if (const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::getInstance())
    scene->onClose.removeAll(this);
  m_newbuddyanim_set->hide();
  ScreenEffectMgr::Instance()->wall();
}

}  // namespace ui::result
