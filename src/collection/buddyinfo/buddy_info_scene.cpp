/*
 * Drives the detail view of one buddy from opening to closing. The Open overloads turn their input
 * into a buddy record and meet in the one that prepares the skill parameters; its callback,
 * OpenInternal, fills the panels and starts the slide-in. Close slides the panels out, and the
 * view is switched off once they have stopped. In between, _buddyInfo and buddyCsvData hold the
 * shown record and its master row, which the button handlers, the lock exchange and the fusion
 * window read.
 */
#include "collection/buddyinfo/buddy_info_scene.h"

#include "collection/buddyinfo/buddy_info_list.h"
#include "collection/buddyinfo/buddy_info_panels.h"
#include "collection/info/over_power.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/session_types.h"
#include "app/sound/sound_data.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_enlarged_image.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/select/deck_sl.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/cmn_window_fusion.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "rules/card_rules.h"
#include "shared/masterdata/honor_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/param.h"
#include "story/menu/story_menu.h"
#include "story/playback/story_tables.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/ui_host.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoScene);

namespace ui::buddyinfo {

namespace {

// Takes two numbers, each padded to two digits: 3 and 1 give "GachaRe_BuddyRarity_03_01".
constexpr std::string_view kOverPowerFormat = "GachaRe_BuddyRarity_{0:d2}_{1:d2}";
// The large picture, to fit the left half of the screen.
constexpr float kBuddyScale = 0.86f;

}  // namespace

void BuddyInfoScene::onCreate() {
  TPlacedSingleton::onCreate();
  // These events belong to objects outside the screen, so each listener joined here has its
  // removal in onDestroyed; a new one needs the same pair.
  UiHost::back_key += bind(this, &BuddyInfoScene::takeBackKey);
  api().onBuddyLock += bind(this, &BuddyInfoScene::onBuddyLock);
  api().onBuddyUnlock += bind(this, &BuddyInfoScene::onBuddyUnlock);
}

void BuddyInfoScene::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // The screen starts hidden.
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) {
    if (part) part->ChangeInOut(UI_InOut::ANIMATION::Out);
  }
}

Routine BuddyInfoScene::PostStart() {
  if (bgTex) TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_CardInfo00", bgTex, this);
  co_await PretreatScene();
}

Routine BuddyInfoScene::PretreatScene() {
  if (const Ref<BuddyDataContainer> buddies = BuddyDataContainer::getInstance()) {
    buddies->initialize();
  }
  if (const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance()) {
    skills->initialize();
  }
  if (buddyParent) {
    // The picture is made asynchronously and may arrive before or after the first opening.
    // OpenInternal fills it when it is already there, and this callback covers the other order.
    // Until then buddyIcon is null, which is why its users test it.
    UIMgr::create2DAsync(
        "Buddy/Buddy30_00", Placement(buddyParent),
        bind(this,
             [this](Ref<SceneObject> made) {
               if (!made) return;
               made->set_localScale(Vec3(kBuddyScale));
               buddyIcon = made->getComponentInChildren<ui::common::BuddyIcon30_00>(Search::All);
               if (!buddyIcon) return;
               // An opening that came first fills it now.
               if (buddyCsvData) fillIcon();
             }),
        this);
  }
  if (protectBtn) protectBtn->onChangeLock += bind(this, &BuddyInfoScene::onChangeLock);
  // Uses the normal closing to reach the hidden state, so listeners of onClose can hear of a close
  // that no opening came before.
  Close();
  co_await nextFrame();
}

void BuddyInfoScene::OnUpdate() {
  // A voice that ends by itself is noticed here, frame by frame; stopVoice then releases it and
  // turns the button back to PLAY.
  if (voiceData && (!voiceData->isValid() || voiceData->isEnd())) stopVoice();
}

void BuddyInfoScene::onDestroyed() {
  UiHost::back_key.removeAll(this);
  api().onBuddyLock.removeAll(this);
  api().onBuddyUnlock.removeAll(this);
  // The back button is a singleton of its own, and still holds the Close listener if the screen is
  // destroyed while open.
  if (const Ref<BuddyInfoBackBtn> back = BuddyInfoBackBtn::getInstance()) {
    back->onCloseFunc.removeAll(this);
  }
  stopVoice();
  TPlacedSingleton::onDestroyed();
  if (protectBtn) protectBtn->onChangeLock.removeAll(this);
}

void BuddyInfoScene::Open(int64_t uniqid) { Open(cardMgr().GetBuddyInfo(uniqid), false, false); }

void BuddyInfoScene::Open(Ptr<proto::BuddyInfo> info, bool is_reward, bool /*is_new*/) {
  if (!info) return;
  // A record without its master row has nothing to show.
  if (!BuddyDataContainer::Instance()->getBuddyCsvData(info->buddyid)) return;
  // Set before the skill parameters are ready, so isOpen() is already true and the back key is
  // already taken while they load.
  m_is_open = true;
  // The shown buddy stays until the new one is ready to show.
  skillParameterCache = battle::SkillParameterCacheRunner::StartBuddyInfo(
      {info}, this,
      bind(this, [this, info, is_reward](bool) { OpenInternal(info, is_reward, false); }));
}

void BuddyInfoScene::Open(const proto::DeckBuddyInfo& deck_buddy_info) {
  if (deck_buddy_info.buddyid == 0) return;
  // The record made here has no uniqid filled in. Opening it as a reward view keeps the lock
  // button, whose request sends that id, off the screen.
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = deck_buddy_info.buddyid;
  info->lv = deck_buddy_info.lv;
  Open(info, true, false);
}

void BuddyInfoScene::Open(const proto::RewardInfo& reward, bool /*is_new*/, bool is_lv_max_btn) {
  if (reward.reward_typeid == 0) return;
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = reward.reward_typeid;
  info->lv = reward.card_lv;
  if (m_lv_max_btn) {
    if (is_lv_max_btn) {
      // The button gets the same record that the screen is about to show.
      m_lv_max_btn->SetBuddyInfo(info);
    } else {
      m_lv_max_btn->setVisible(false);
    }
  }
  Open(info, true, false);
}

void BuddyInfoScene::OpenFromBuddyID(int32_t buddyid) {
  if (buddyid == 0) return;
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = buddyid;
  // An id alone says nothing of the level, so the buddy is shown at level 1.
  info->lv = 1;
  Open(info, true, false);
}

// Runs once the skill parameters are ready, with a record that Open has already tested for null.
// From here on the shown buddy is replaced.
void BuddyInfoScene::OpenInternal(Ptr<proto::BuddyInfo> info, bool is_reward, bool /*is_new*/) {
  _buddyInfo = std::move(info);
  buddyCsvData = BuddyDataContainer::Instance()->getBuddyCsvData(_buddyInfo->buddyid);
  if (!buddyCsvData) return;
  // OnEndCloseAnim switched the view off, so each opening has to switch it on again.
  if (m_view) m_view->setActive(true);
  // The side buttons are made when first shown, and found by their class then.
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) part->object()->setActive(true);
  if (const Ref<BuddyInfoBackBtn> back = BuddyInfoBackBtn::getInstance()) {
    // A buddy shown in place of another keeps one listener, so that one close removes it.
    back->onCloseFunc.remove(this, &BuddyInfoScene::Close);
    back->onCloseFunc += bind(this, &BuddyInfoScene::Close);
  }
  const BuddyCsvData& row = *buddyCsvData;
  // Each opening starts on the status view, even if the last buddy was left on its profile.
  setMode(MODE::STATUS);
  if (buddyIcon) fillIcon();
  if (enlargedImg) enlargedImg->setBuddy(row.id);
  // Filled before the list, so that lv() already answers for the new buddy when the list is given
  // its record.
  if (buddyInfoLevel) buddyInfoLevel->set(_buddyInfo);
  if (infoList) infoList->set(_buddyInfo);
  if (overPower) overPower->set(_buddyInfo, kOverPowerFormat);

  if (protectBtn) protectBtn->setVisible(!is_reward);
  updateLock();
  SetVisibleDecideBtn(!is_reward);
  SetDecideBtnType(BuddyInfoDecideBtn::MODE::FUSION);
  if (expBar) expBar->set(_buddyInfo);
  if (storyBtn) storyBtn->setActive(IsEnableStoryInfo(row.id));

  voiceIDList.clear();
  // Keeps each playable id once, in the row's order: 12, 0, 12, 15 becomes 12, 15 if both can be
  // played. Dropping repeats keeps a voice from being picked more often for being listed twice.
  for (const int32_t id : row.voices) {
    if (id > 0 && std::ranges::find(voiceIDList, id) == voiceIDList.end() &&
        Sound::isPlayableSound(id)) {
      voiceIDList.push_back(id);
    }
  }
  if (voiceBtn) voiceBtn->setVisible(!voiceIDList.empty());
  // Raised before the slides start, because OnEndOpenAnim returns without raising onOpen when it
  // finds this flag down.
  m_is_sliding_in = true;
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(UI_InOut::ANIMATION::In, bind(this, &BuddyInfoScene::OnEndOpenAnim));
  }
  // Without parts no end callback would ever come, so the end is reported directly.
  if (UIInouts.empty()) OnEndOpenAnim();
  // Set again because a close that ended while the skill parameters were loading has cleared it.
  m_is_open = true;
  // Clears the flag for the new buddy, but m_lock_target stays: a lock request still on its way
  // goes on blocking another until its answer.
  m_is_wait_recv = false;
}

// Needs buddyIcon to exist; both callers test it first.
void BuddyInfoScene::fillIcon() { buddyIcon->setDataFromBuddyInfo(_buddyInfo); }

// Gives the level on the panel, which after onUpdateState can be that of a later stage and not the
// record's own.
int32_t BuddyInfoScene::lv() const { return buddyInfoLevel ? buddyInfoLevel->lv() : 1; }

int32_t BuddyInfoScene::lv_max() const { return buddyInfoLevel ? buddyInfoLevel->lv_max() : 1; }

// A section in the table is not enough: the player must have unlocked the sub-story feature as
// well.
bool BuddyInfoScene::IsEnableStoryInfo(int32_t buddyid) {
  return StorySubSectionDataContainer::Instance()->HasSection(buddyid) &&
         gameMgr().isUnlockFeature(FEATURE_TYPE::STORY_SUB);
}

void BuddyInfoScene::updateLock() {
  const bool locked = _buddyInfo && _buddyInfo->is_lock != 0;
  if (lockIcon) lockIcon->setActive(locked);
  using MODE = BuddyInfoProtectBtn::MODE;
  // The button names what a press will do, so a locked buddy gets UNLOCK.
  if (protectBtn) protectBtn->setMode(locked ? MODE::UNLOCK : MODE::LOCK);
}

void BuddyInfoScene::Close() {
  // Cancels a slide-in still under way: its late end callbacks find the flag down, and onOpen is
  // not raised for a screen that is closing.
  m_is_sliding_in = false;
  if (const Ref<BuddyInfoBackBtn> back = BuddyInfoBackBtn::getInstance()) {
    // Removed as the slide-out starts and not at its end, so another press on the back button does
    // not start the close again.
    back->onCloseFunc.remove(this, &BuddyInfoScene::Close);
  }
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(UI_InOut::ANIMATION::Out, bind(this, &BuddyInfoScene::OnEndCloseAnim));
  }
  if (enlargedImg) enlargedImg->close();
  if (UIInouts.empty()) OnEndCloseAnim();
}

// True while even one part is moving. The end callbacks use it to wait for the slowest part: with
// three parts, a callback does nothing while another still slides. An empty list gives false, so
// the direct calls made without parts go through.
bool BuddyInfoScene::anyPlaying() const {
  return std::ranges::any_of(UIInouts, [](const auto& part) { return part->IsPlaying(); });
}

// Parts whose slides end in one frame each call this, and the listeners hear it once.
void BuddyInfoScene::OnEndOpenAnim() {
  if (anyPlaying() || !m_is_sliding_in) return;
  m_is_sliding_in = false;
  onOpen();
}

void BuddyInfoScene::OnEndCloseAnim() {
  if (anyPlaying()) return;
  // Falls only when the parts are at rest, so the back key is still taken during the slide-out.
  m_is_open = false;
  // Its shade would otherwise stay up as a wall.
  if (m_view) m_view->setActive(false);
  // Comes last, when isOpen() is already false and the view is off, so a listener that opens
  // another buddy from here is not undone by the lines above.
  onClose();
}

void BuddyInfoScene::notifyBack() {
  SceneBaseBehaviour::notifyBack();
  // Goes back one step at a time: the enlarged picture closes first and the screen stays, and the
  // next press closes the screen.
  if (enlargedImg && enlargedImg->isOpen()) return enlargedImg->close();
  Close();
}

// Returns false while the screen is closed, and true once it has acted on the key.
bool BuddyInfoScene::takeBackKey() {
  if (!m_is_open) return false;
  // The fusion choice takes the key first while it is up.
  if (fusionWindow && fusionWindow->isOpen()) {
    fusionWindow->NotifyBack();
  } else {
    notifyBack();
  }
  return true;
}

void BuddyInfoScene::setMode(MODE mode) {
  // Stored before the list is updated, because UpdateDisplay lays out the groups of the screen's
  // current mode.
  _displayMode = mode;
  // The switch names the view that a press shows.
  using BTN_MODE = BuddyInfoBtn::MODE;
  if (changeInfoBtn) {
    changeInfoBtn->setMode(mode == MODE::PROFILE ? BTN_MODE::STATUS : BTN_MODE::PROFILE);
  }
  if (infoList) infoList->UpdateDisplay();
}

void BuddyInfoScene::SetVisibleDecideBtn(bool is_visible) {
  if (decideBtn) decideBtn->setVisible(is_visible);
}

void BuddyInfoScene::SetDecideBtnType(BuddyInfoDecideBtn::MODE mode) {
  if (decideBtn) decideBtn->setMode(mode);
}

void BuddyInfoScene::SetVisibleInfoBtn(bool is_visible) {
  if (changeInfoBtn) changeInfoBtn->setVisible(is_visible);
}

// Marks a slot as new when this evolution crossed the limit count that the slot needs and the
// level is high enough. With a need of 2, going from 1 to 2 marks it, while a buddy that already
// had 2 gets no mark. Each slot is written again, so marks from an earlier evolution do not
// linger.
void BuddyInfoScene::SetNewIcon(const proto::BuddyInfo& info, const BuddyCsvData& old_buddy,
                                const BuddyCsvData& new_buddy) {
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const BuddyCsvData::Skills skills = table.GetSkills(new_buddy);
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
    const int32_t need = table.GetMissingLimitCount(old_buddy, i);
    isnews.at(i) = info.lv >= skills.at(i).release_lv && new_buddy.limit_count >= need &&
                   old_buddy.limit_count < need;
  }
}

// Shows the buddy as it is, or at a later stage with the level at that stage's maximum. Only the
// panels change: _buddyInfo and buddyCsvData keep the real buddy, so locking and fusion still act
// on that one.
void BuddyInfoScene::onUpdateState(BuddyState state, int32_t limit_count) {
  if (!_buddyInfo) return;
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  // Starts from the record's own row each time and not from the stage last shown, so repeated
  // changes do not move further along the chain.
  const Ptr<const BuddyCsvData> own = table.getBuddyCsvData(_buddyInfo->buddyid);
  if (!own) return;
  Ptr<const BuddyCsvData> used = own;
  if (state != BuddyState::Early) {
    // The first later stage with that limit count, or the buddy's own row.
    Ptr<const BuddyCsvData> stage = table.getBuddyCsvData(own->evo_id);
    // Follows evo_id from row to row: for a limit count of 2, with later stages at 1 and 2, the
    // first is passed over and the second ends the search. An evo_id of 0 ends the chain with no
    // match. The guard bounds the walk at 64 rows.
    for (int32_t guard = 0; stage && guard < 64; ++guard) {
      if (stage->limit_count == limit_count) break;
      stage = stage->evo_id != 0 ? table.getBuddyCsvData(stage->evo_id) : nullptr;
    }
    // A chain that comes round again before a match keeps the own row too.
    if (stage && stage->limit_count == limit_count) used = stage;
  }
  const bool is_early = state == BuddyState::Early;
  // The list takes the level of its skill texts from the level panel.
  if (buddyInfoLevel) buddyInfoLevel->set(is_early ? _buddyInfo->lv : used->lv_max, used->lv_max);
  if (infoList) infoList->set(used);
  // The status view has to be laid out before focusSkill, because the profile view does not hold
  // the skills.
  setMode(MODE::STATUS);
  if (infoList) infoList->focusSkill();
  // A gem for each limit break that the stage has had.
  if (overPower) overPower->set(used, kOverPowerFormat);
  // The record's experience belongs to its present level, so a later stage, shown at its maximum,
  // gets a full bar instead.
  if (expBar) is_early ? expBar->set(_buddyInfo) : expBar->setMax();
}

void BuddyInfoScene::onClickEnlargedBuddy() {
  if (enlargedImg) enlargedImg->open();
}

void BuddyInfoScene::onClickJumpStoryBtn() {
  // The story section is part of the profile view, so that view must be laid out before the list
  // can move to it.
  setMode(MODE::PROFILE);
  focusStory();
}

void BuddyInfoScene::focusStory() {
  if (infoList) infoList->focusStory();
}

void BuddyInfoScene::onClickJumpBuddyStory() {
  if (!buddyCsvData) return;
  const Ref<StorySubSectionDataContainer> sections = StorySubSectionDataContainer::Instance();
  // Tested before GetSectionId is asked, so a buddy without a section leaves the player on this
  // screen.
  if (!sections->HasSection(buddyCsvData->id)) return;
  sceneMgr().setNextSceneID(SCENE_STORY_MENU, {.page_data = Utility::Param::Make(
                                                   toInt(StoryMenu::PageID::SubCharType),
                                                   sections->GetSectionId(buddyCsvData->id)),
                                               .is_force_change = true,
                                               .is_clear_stack = true});
}

// Needs the window, the record and the row; both places that call it test all three. It runs at
// each opening, since the buttons depend on the buddy shown.
void BuddyInfoScene::prepareFusionWindow() {
  const BuddyCsvData& row = *buddyCsvData;
  // Experience is offered only below the maximum: level 39 of 40 enables the button, 40 of 40
  // disables it.
  fusionWindow->SetExpBtnActive(_buddyInfo->lv < row.lv_max);
  // Evolution is offered for a next stage or for an overlimit item, so a buddy at the end of its
  // chain can still have the button.
  fusionWindow->SetEvoBtnActive(row.evo_id != 0 || row.overlimit_item != 0);
  fusionWindow->is_buddy_over = row.overlimit_item != 0;
  fusionWindow->is_rarity_green = false;
  fusionWindow->Open();
}

void BuddyInfoScene::closeFusionWindow() {
  if (fusionWindow) fusionWindow->Close();
}

// Opens the choice between experience and evolution fusion, except while the deck screen is in its
// deck view. The window is created on first use and kept; later presses only set it up for the
// current buddy.
void BuddyInfoScene::onClickEvoAndExp() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if ((deck_select && deck_select->isDeckView()) || !_buddyInfo) return;
  if (!buddyCsvData)
    buddyCsvData = BuddyDataContainer::Instance()->getBuddyCsvData(_buddyInfo->buddyid);
  if (!buddyCsvData) return;
  if (fusionWindow) return prepareFusionWindow();
  const auto made = [this](Ref<SceneObject> obj) {
    if (!obj) return;
    fusionWindow = obj->getComponentInChildren<cmn::CmnWindowFusion>(Search::All);
    if (!fusionWindow) return;
    fusionWindow->evo_btn_func = bind(this, &BuddyInfoScene::onClickEvoFusion);
    fusionWindow->exp_btn_func = bind(this, &BuddyInfoScene::onClickExpFusion);
    fusionWindow->mode = cmn::CmnWindowFusion::MODE::BUDDY;
    // Creation is asynchronous, so the record and row are read when the window arrives: it is set
    // up for the buddy shown by then.
    if (_buddyInfo && buddyCsvData) prepareFusionWindow();
  };
  UIMgr::create2DAsync("Cmn_WindowFusion", Placement(cmnWindowParent), bind(this, made), this);
}

// Works in two ways. From another scene it asks onMoveExpOrEvo and changes scene only on a yes;
// either answer closes the choice window and leaves this screen open. In the experience fusion
// scene itself, it hands the buddy over as the base and closes this screen too.
void BuddyInfoScene::onClickExpFusion() {
  if (!fusionWindow || !_buddyInfo) return;
  using ::fusion::FusionChecker;
  const info::FusionBase base{
      _buddyInfo->uniqid, ::fusion::CardFusionDataPool::BASE_TYPE::BUDDY,
      FusionChecker::IsBuddyPowerupPossible(_buddyInfo->uniqid, _buddyInfo->buddyid)};
  if (!sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION)) {
    if (onMoveExpOrEvo.ask()) info::changeToFusion(SCENE_CARDEXPFUSION, base);
    return closeFusionWindow();
  }
  // The function passed along tells which cards count as experience material for a buddy.
  info::takeAsExpBase(base, CardInventorySettings::SerialIDType::Buddy,
                      [](int32_t cardid) { return cardMgr().isBuddyExpMaterialCard(cardid); });
  // Back to the top whether or not there was a selection to change.
  info::expFusionToTop();
  closeFusionWindow();
  Close();
}

// Takes the same two ways as onClickExpFusion, but the base carries whether a future evolution
// exists, and no material test is passed.
void BuddyInfoScene::onClickEvoFusion() {
  if (!fusionWindow || !_buddyInfo) return;
  const info::FusionBase base{
      _buddyInfo->uniqid, ::fusion::CardFusionDataPool::BASE_TYPE::BUDDY,
      ::fusion::FusionChecker::IsExistFutureEvolutionBuddy(_buddyInfo->uniqid)};
  if (!sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION)) {
    if (onMoveExpOrEvo.ask()) info::changeToFusion(SCENE_CARDEVOFUSION, base);
    return closeFusionWindow();
  }
  info::takeAsEvoBase(base);
  info::evoFusionToTop();
  closeFusionWindow();
  Close();
}

// One request at a time: a second press before the answer would ask for what is already asked.
void BuddyInfoScene::onChangeLock(bool is_lock) {
  if (!m_is_open || !_buddyInfo || m_lock_target) return;
  const bool locked = _buddyInfo->is_lock != 0;
  if (is_lock && !locked) {
    api().BuddyLockSend({_buddyInfo->uniqid});
  } else if (!is_lock && locked) {
    api().BuddyUnlockSend({_buddyInfo->uniqid});
  } else {
    // A press that would change nothing sends no request. It must leave before the target is set:
    // no answer would come to clear it, and later presses would be blocked.
    return;
  }
  m_lock_target = _buddyInfo;
  m_is_wait_recv = true;
}

void BuddyInfoScene::onBuddyLock(const proto::CommonReceiveData& cmn_data) {
  onLockReply(cmn_data, true);
}

void BuddyInfoScene::onBuddyUnlock(const proto::CommonReceiveData& cmn_data) {
  onLockReply(cmn_data, false);
}

// The answer is for the buddy that was asked about, which another may have replaced on the screen
// meanwhile; an answer that nothing here asked for changes nothing.
void BuddyInfoScene::onLockReply(const proto::CommonReceiveData& cmn_data, bool is_lock) {
  m_is_wait_recv = false;
  // Taken and cleared before the result is looked at, so that a failed request frees the lock
  // button as well.
  const Ptr<proto::BuddyInfo> target = std::exchange(m_lock_target, nullptr);
  if (!cmn_data.ok()) {
    // A refusal that leads to the title or home has had its dialog from the dispatcher.
    if (isErrorShown(cmn_data)) return;
    return DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  if (!target) return;
  // The wall goes up here and comes down when the belt closes, so each way on from this line has
  // to reach dispBeltWindow.
  ScreenEffectMgr::Instance()->waitWall();
  // The record is updated even when another buddy is on the screen; only the icon and button are
  // left alone then.
  target->is_lock = is_lock ? 1 : 0;
  if (target == _buddyInfo) updateLock();
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, is_lock ? 20 : 21));
}

void BuddyInfoScene::dispBeltWindow(std::string text) {
  // Without a belt nothing else would take the waiting wall down.
  if (text.empty()) return ScreenEffectMgr::Instance()->clearWaitWall();
  DialogMgr::Instance()->openBeltDialog(std::move(text), beltCloseAction(), {},
                                        Global::getAnchor(Global::ANCHOR::C));
}

const Action& BuddyInfoScene::beltCloseAction() {
  // Captures nothing and lives as long as the program, so a belt that outlasts this screen can
  // still call it.
  static const Action clear_wall = [] { ScreenEffectMgr::Instance()->clearWaitWall(); };
  return clear_wall;
}

void BuddyInfoScene::onClickPlayVoice() {
  if (voiceIDList.empty()) return;
  const int32_t pick = Random::range(0, static_cast<int32_t>(voiceIDList.size()));
  voiceData = Sound::onShotVoice(voiceIDList.at(pick), 1.0f);
  // Turns to STOP only when a sound was really started; stopVoice turns it back.
  if (voiceData && voiceBtn) voiceBtn->setMode(BuddyInfoVoiceBtn::MODE::STOP);
}

void BuddyInfoScene::stopVoice() {
  // With nothing playing, this only sets the button, so the stop button, the natural end of a
  // voice and the teardown can all use it.
  if (voiceData) std::exchange(voiceData, nullptr)->release();
  if (voiceBtn) voiceBtn->setMode(BuddyInfoVoiceBtn::MODE::PLAY);
}

}  // namespace ui::buddyinfo
