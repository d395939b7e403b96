/*
 * Runs the sphere detail view from the request to open it until it has slid out, together with its
 * lock, fusion and level preview actions. The `Open` overloads turn their input into a sphere
 * record and meet in the one that waits for the skill parameter cache. `OpenInternal` then stores
 * the record and its row, fills the panels and starts the slide in. Later handlers read that
 * stored pair instead of receiving a sphere. A lock request goes out through the api and returns
 * by an api event, with the sphere held in `m_lock_target` in between.
 */
#include "collection/sphrinfo/sphr_info_scene.h"

#include "app/scene/simple_scene_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/info/fusion_handover.h"
#include "decks/select/deck_sl.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/cmn_window_fusion.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/ui_host.h"

REGISTER_COMPONENT(ui::sphrinfo::SphrInfoScene);

namespace ui::sphrinfo {

namespace {

using ANIMATION = UI_InOut::ANIMATION;
using BASE_TYPE = ::fusion::CardFusionDataPool::BASE_TYPE;
using ::fusion::FusionChecker;

Ptr<const SphrCsvData> rowOf(int32_t sphrid) { return SphrContainer::Instance()->getData(sphrid); }

// A sphere that nobody owns: a reward, a deck entry or a lineup's.
Ptr<proto::SphrInfo> unowned(int32_t sphrid, int32_t lv) {
  // Only the id and the level are filled in. The callers here pass `is_reward` as true with such a
  // record, which keeps the lock and fusion buttons hidden.
  auto info = makePtr<proto::SphrInfo>();
  info->sphrid = sphrid;
  info->lv = lv;
  return info;
}

bool isDeckView() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  return deck_select && deck_select->isDeckView();
}

}  // namespace

void SphrInfoScene::onCreate() {
  TPlacedSingleton::onCreate();
  // These subscriptions last as long as the scene, not one opening, so a lock reply still arrives
  // after the view has closed. Each one is matched by a `removeAll` in `onDestroyed`, without
  // which the event would keep a handler of a destroyed scene.
  UiHost::back_key += bind(this, &SphrInfoScene::takeBackKey);
  api().onSphrLock += bind(this, &SphrInfoScene::onSphrLock);
  api().onSphrUnlock += bind(this, &SphrInfoScene::onSphrUnlock);
}

void SphrInfoScene::onDestroyed() {
  UiHost::back_key.removeAll(this);
  api().onSphrLock.removeAll(this);
  api().onSphrUnlock.removeAll(this);
  TPlacedSingleton::onDestroyed();
  if (protectBtn) protectBtn->onChangeLock.removeAll(this);
}

void SphrInfoScene::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  for (const Ref<cardinfo::CardInfo_InOut>& part : UIInouts) {
    // No callback is passed, so this first move out does not lead to `onClose`.
    if (part) part->ChangeInOut(ANIMATION::Out);
  }
}

Routine SphrInfoScene::PostStart() { co_await PretreatScene(); }

Routine SphrInfoScene::PretreatScene() {
  // The tables are initialised before the icon is requested and before the view can be filled,
  // since both look up or show their rows.
  if (const Ref<SphrContainer> spheres = SphrContainer::getInstance()) spheres->initialize();
  if (const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance()) {
    skills->initialize();
  }
  if (sphrParent) {
    // The icon arrives asynchronously, before or after the first opening. `OpenInternal` fills it
    // when it is already there, and this callback fills it when a record is already stored, so
    // either order works.
    UIMgr::create2DAsync("Sphere/Sphere10_00", Placement(sphrParent),
                         bind(this,
                              [this](Ref<SceneObject> made) {
                                sphrIcon =
                                    made ? made->getComponent<common::Sphere10_00>() : nullptr;
                                // An opening that came first fills it now.
                                if (sphrIcon && m_sphr_info) fillIcon();
                              }),
                         this);
  }
  if (protectBtn) protectBtn->onChangeLock += bind(this, &SphrInfoScene::onChangeLock);
  // Puts the view in its closed state at the start. The end of this slide switches the root off
  // and can raise `onClose` although nothing was open, so listeners should not take the event as
  // proof of an earlier opening.
  Close();
  co_return;
}

void SphrInfoScene::Open(int64_t uniqid) {
  if (Ptr<proto::SphrInfo> info = cardMgr().GetSphereInfo(uniqid)) {
    Open(std::move(info), false, false);
  }
}

void SphrInfoScene::Open(Ptr<proto::SphrInfo> info, bool is_reward, bool is_new) {
  if (!info) return;
  // Two quick openings get serials 1 and 2. If the numbers for 2 are ready first, the late
  // callback of 1 compares 1 with 2 and does nothing.
  const int32_t serial = ++m_open_serial;
  m_skill_cache = battle::SkillParameterCacheRunner::StartSphrInfo(
      {info}, this, bind(this, [this, serial, info, is_reward, is_new](bool) {
        // A later opening, ready before this one, is the one that the player asked for last.
        if (serial == m_open_serial) OpenInternal(info, is_reward, is_new);
      }));
}

void SphrInfoScene::Open(const proto::DeckSphrInfo& deck_sphr_info) {
  if (deck_sphr_info.sphrid == 0) return;
  // `is_reward` is true for a deck entry as well: here it means that the sphere is not the
  // player's to lock or fuse.
  Open(unowned(deck_sphr_info.sphrid, deck_sphr_info.lv), true, false);
}

void SphrInfoScene::Open(const proto::RewardInfo& reward, bool is_new, bool is_lv_max_btn) {
  if (reward.reward_typeid == 0) return;
  Ptr<proto::SphrInfo> info = unowned(reward.reward_typeid, reward.card_lv);
  if (m_lv_max_btn)
    is_lv_max_btn ? m_lv_max_btn->SetSphrInfo(info) : m_lv_max_btn->setVisible(false);
  Open(std::move(info), true, is_new);
}

void SphrInfoScene::OpenFromSphrID(int32_t sphrid) {
  if (sphrid == 0) return;
  // An id alone carries no level, so the sphere is shown at level 1.
  Open(unowned(sphrid, 1), true, false);
}

void SphrInfoScene::OpenInternal(Ptr<proto::SphrInfo> info, bool is_reward, bool is_new) {
  if (m_back_btn) m_back_btn->onCloseFunc += bind(this, &SphrInfoScene::Close);
  // The record, its row and the two flags are stored before the calls below, because `fillIcon`
  // and `isOwnedChalice` read the members and take no arguments.
  m_sphr_info = std::move(info);
  m_sphr_csv_data = rowOf(m_sphr_info->sphrid);
  m_is_reward = is_reward;
  m_is_new = is_new;
  if (sphrIcon) fillIcon();
  if (sphrInfoLevel) sphrInfoLevel->set(m_sphr_info);
  if (equipLimit) equipLimit->set(m_sphr_info);
  if (cost) cost->set(m_sphr_info);
  if (skill) skill->set(m_sphr_info);
  if (protect) protect->set(m_sphr_info);
  if (wayToUse) wayToUse->set(m_sphr_info);
  if (rarity) rarity->set(m_sphr_info);
  if (overPower) overPower->set(m_sphr_info, kOverPowerFormat);
  const bool is_offered = isOwnedChalice();
  if (protectBtn) {
    protectBtn->object()->setActive(is_offered);
    using MODE = SphrInfoProtectBtn::MODE;
    // The button shows the action on offer, not the state: a locked sphere gets UNLOCK.
    protectBtn->setMode(m_sphr_info->is_lock != 0 ? MODE::UNLOCK : MODE::LOCK);
  }
  if (decideBtn) decideBtn->object()->setActive(is_offered);
  if (expBar) expBar->set(m_sphr_info);
  // The end of the last close switched this root off, so it is switched on before the parts start
  // to slide in.
  if (m_view) m_view->setActive(true);
  for (const Ref<cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(ANIMATION::In, bind(this, &SphrInfoScene::OnEndOpenAnim));
  }
  m_is_open = true;
  // Clears the flag that others read through `isWaitRecv`. `m_lock_target` is left alone, so a
  // request still on its way keeps blocking a new one.
  m_is_wait_recv = false;
}

void SphrInfoScene::fillIcon() {
  sphrIcon->paramVisible = true;
  sphrIcon->setData(m_sphr_csv_data);
  sphrIcon->setVisibleLock(m_sphr_info->is_lock != 0);
  sphrIcon->setNewIconVisibleForSohrInfo(m_is_new);
}

// A missing row counts as not owned, which hides both buttons for a sphere that the table does not
// know.
bool SphrInfoScene::isOwnedChalice() const {
  return !m_is_reward && m_sphr_csv_data && m_sphr_csv_data->isChalice();
}

bool SphrInfoScene::isAnyPlaying() const {
  return std::ranges::any_of(UIInouts, [](const auto& part) { return part && part->IsPlaying(); });
}

void SphrInfoScene::OnEndOpenAnim() {
  // The parts report their ends separately. Calls made while another part is still moving are
  // ignored, so `onOpen` waits for the slowest one.
  if (!isAnyPlaying()) onOpen();
}

void SphrInfoScene::OnEndCloseAnim() {
  if (isAnyPlaying()) return;
  // The view may have been opened again before this slide ended; `m_is_open` is then true and the
  // root must stay on.
  if (!m_is_open && m_view) m_view->setActive(false);
  onClose();
}

void SphrInfoScene::Close() {
  if (m_back_btn) m_back_btn->onCloseFunc.remove(this, &SphrInfoScene::Close);
  for (const Ref<cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(ANIMATION::Out, bind(this, &SphrInfoScene::OnEndCloseAnim));
  }
  m_is_open = false;
}

void SphrInfoScene::notifyBack() {
  SceneBaseBehaviour::notifyBack();
  Close();
}

bool SphrInfoScene::takeBackKey() {
  // A closed view leaves the key to others, though its handler stays subscribed.
  if (!m_is_open) return false;
  // The fusion choice takes the key first while it is up.
  if (fusionWindow && fusionWindow->isOpen()) {
    fusionWindow->NotifyBack();
  } else {
    notifyBack();
  }
  return true;
}

void SphrInfoScene::SetVisibleDecideBtn(bool is_visible) {
  if (decideBtn) decideBtn->object()->setActive(is_visible);
}

// One request at a time: a second press before the answer would ask for what is already asked.
void SphrInfoScene::onChangeLock(bool is_lock) {
  // A set `m_lock_target` means that an answer is still due, and the press is dropped. The next
  // line refuses only a sphere known not to be a chalice; one without a row passes.
  if (!m_is_open || !m_sphr_info || m_lock_target) return;
  if (m_sphr_csv_data && !m_sphr_csv_data->isChalice()) return;
  const bool is_locked = m_sphr_info->is_lock != 0;
  // A request that would change nothing is not sent.
  if (is_lock == is_locked) return;
  if (is_lock) {
    api().SphrLockSend({.uniqid = m_sphr_info->uniqid});
  } else {
    api().SphrUnlockSend({.uniqid = m_sphr_info->uniqid});
  }
  // Holds the record itself, not its id, so that the answer can be written to it after another
  // sphere has taken the screen.
  m_lock_target = m_sphr_info;
  m_is_wait_recv = true;
}

// The replies carry nothing to read.
void SphrInfoScene::onSphrLock(const Ptr<proto::SphrLockReceiveData>&,
                               const proto::CommonReceiveData& cmndata) {
  onLockReply(cmndata, true);
}

void SphrInfoScene::onSphrUnlock(const Ptr<proto::SphrUnlockReceiveData>&,
                                 const proto::CommonReceiveData& cmndata) {
  onLockReply(cmndata, false);
}

// The answer is for the sphere that was asked about, which another may have replaced on the screen
// meanwhile; an answer that nothing here asked for changes nothing.
void SphrInfoScene::onLockReply(const proto::CommonReceiveData& cmndata, bool is_lock) {
  m_is_wait_recv = false;
  // Taken out before the result is examined, so a refused request also frees the slot and the
  // player can ask again.
  const Ptr<proto::SphrInfo> target = std::exchange(m_lock_target, nullptr);
  if (!cmndata.ok()) {
    // A refusal that leads to the title or home has had its dialog from the dispatcher.
    if (isErrorShown(cmndata)) return;
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  if (!target) return;
  // The wall raised here is taken down by `dispBeltWindow`, on both of its paths, so that call
  // must stay the last step.
  ScreenEffectMgr::Instance()->waitWall();
  target->is_lock = is_lock ? 1 : 0;
  // If the lock of one sphere is answered while another is shown, the first one's record changes
  // and the button and icon of the shown one do not.
  if (target == m_sphr_info) {
    using MODE = SphrInfoProtectBtn::MODE;
    if (protectBtn) protectBtn->setMode(is_lock ? MODE::UNLOCK : MODE::LOCK);
    if (sphrIcon) sphrIcon->setVisibleLock(is_lock);
  }
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, is_lock ? 10 : 11));
}

void SphrInfoScene::dispBeltWindow(std::string text) {
  // Without a belt nothing else would take the waiting wall down.
  if (text.empty()) return ScreenEffectMgr::Instance()->clearWaitWall();
  DialogMgr::Instance()->openBeltDialog(
      std::move(text), [] { ScreenEffectMgr::Instance()->clearWaitWall(); }, {},
      Global::getAnchor(Global::ANCHOR::C));
}

// Needs a stored record, which both callers check. A sphere at level 50 of 50 loses the experience
// button, and an `evo_id` of 0 means no next stage and disables evolution. Without a row both are
// disabled, as any level from 0 up reaches a maximum of 0.
void SphrInfoScene::prepareFusionWindow(cmn::CmnWindowFusion& window) const {
  const bool is_lv_max = m_sphr_info->lv >= (m_sphr_csv_data ? m_sphr_csv_data->max_level : 0);
  const bool is_overpower_max = !m_sphr_csv_data || m_sphr_csv_data->evo_id == 0;
  window.SetExpBtnActive(!is_lv_max);
  window.SetEvoBtnActive(!is_overpower_max);
  window.is_buddy_over = false;
  window.is_rarity_green = false;
  window.Open();
}

void SphrInfoScene::onClickEvoAndExp() {
  if (isDeckView() || !m_sphr_info) return;
  if (!m_sphr_csv_data) m_sphr_csv_data = rowOf(m_sphr_info->sphrid);
  // The window is made once and then reused; its buttons are set again for the shown sphere each
  // time.
  if (fusionWindow) return prepareFusionWindow(*fusionWindow);
  // A second touch while the window is being made would make another.
  if (std::exchange(m_is_making_window, true)) return;
  const auto made = [this](Ref<SceneObject> obj) {
    // Cleared before the result is tested, so a failed creation can be tried again with the next
    // touch.
    m_is_making_window = false;
    if (!obj) return;
    fusionWindow = obj->getComponentInChildren<cmn::CmnWindowFusion>(Search::All);
    if (!fusionWindow) return;
    fusionWindow->evo_btn_func = bind(this, &SphrInfoScene::onClickEvoFusion);
    fusionWindow->exp_btn_func = bind(this, &SphrInfoScene::onClickExpFusion);
    fusionWindow->mode = cmn::CmnWindowFusion::MODE::SPHERE;
    // The record is read now and not captured at the touch, because the view may have moved on to
    // another sphere while the window was being made.
    if (m_sphr_info) prepareFusionWindow(*fusionWindow);
  };
  UIMgr::create2DAsync("Cmn_WindowFusion", Placement(cmnWindowParent), bind(this, made), this);
}

void SphrInfoScene::closeFusionWindow() {
  if (fusionWindow) fusionWindow->Close();
}

void SphrInfoScene::onClickExpFusion() {
  if (!fusionWindow || !m_sphr_info) return;
  const info::FusionBase base{
      m_sphr_info->uniqid, BASE_TYPE::SPHERE,
      FusionChecker::IsPowerupPossible(m_sphr_info->uniqid, m_sphr_info->sphrid, true)};
  // Outside the fusion scene, `onMoveExpOrEvo` is asked first and a refusal cancels the move; the
  // choice window closes either way and the view stays open. Inside it, the sphere is handed over
  // as the base without a scene change.
  if (!sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION)) {
    if (onMoveExpOrEvo.ask()) info::changeToFusion(SCENE_CARDEXPFUSION, base);
    return closeFusionWindow();
  }
  // The fusion screen returns to its top only if the base was taken, while the window and the view
  // close in both cases.
  if (info::takeAsExpBase(base, CardInventorySettings::SerialIDType::Sphere, [](int32_t cardid) {
        return cardMgr().isSphereExpMaterialCard(cardid);
      })) {
    info::expFusionToTop();
  }
  closeFusionWindow();
  Close();
}

// Follows the same two routes as `onClickExpFusion`, but the base's last value tells whether the
// sphere has a future evolution, and the handover takes no material test.
void SphrInfoScene::onClickEvoFusion() {
  if (!fusionWindow || !m_sphr_info) return;
  const info::FusionBase base{m_sphr_info->uniqid, BASE_TYPE::SPHERE,
                              FusionChecker::IsExistFutureEvolutionSphere(m_sphr_info->uniqid)};
  if (!sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION)) {
    if (onMoveExpOrEvo.ask()) info::changeToFusion(SCENE_CARDEVOFUSION, base);
    return closeFusionWindow();
  }
  if (info::takeAsEvoBase(base)) info::evoFusionToTop();
  closeFusionWindow();
  Close();
}

// Redraws the view for a preview state without replacing the stored record or row, so locking,
// fusion and a later return to `Early` still work on the sphere that was opened.
void SphrInfoScene::onUpdateState(SphrState state, int32_t limit_count) {
  if (!m_sphr_info) return;
  const Ref<SphrContainer> table = SphrContainer::Instance();
  const Ptr<const SphrCsvData> own = table->getData(m_sphr_info->sphrid);
  Ptr<const SphrCsvData> used = own;
  if (state != SphrState::Early && own && own->isChalice()) {
    // The stage of the chain with that evolution count, or the sphere's own row.
    Ptr<const SphrCsvData> stage = table->getData(own->evo_id);
    // The search starts at the stage after the sphere's own. From a sphere with count 1, a
    // `limit_count` of 3 passes the row with count 2 and stops at the next. A count at or below
    // its own finds no match, and the own row stays in use. The limit of 64 steps ends a chain
    // that loops.
    for (int32_t guard = 0; stage && guard < 64; ++guard) {
      if (stage->evo_count == limit_count) break;
      stage = stage->evo_id != 0 ? table->getData(stage->evo_id) : nullptr;
    }
    // A chain that comes round again before a match keeps the own row too.
    if (stage && stage->evo_count == limit_count) used = stage;
  }
  const bool is_early = state == SphrState::Early;
  // The preview uses the chosen stage's maximum level, and `Early` the record's own. The skill
  // texts below take the same level, so their numbers agree with the level shown.
  const int32_t lv = is_early || !used ? m_sphr_info->lv : used->max_level;
  if (sphrIcon) sphrIcon->setData(used);
  if (!used) return;
  if (sphrInfoLevel) sphrInfoLevel->set(used->type, lv, used->max_level);
  if (equipLimit) equipLimit->set(used);
  if (cost) cost->set(used);
  if (wayToUse) wayToUse->set(used);
  if (skill) skill->set(used, lv);
  if (protect) protect->set(used, lv);
  if (overPower) overPower->set(used, kOverPowerFormat);
  if (!expBar) return;
  if (is_early) {
    // The record's `set` works out the fill from its experience again, which undoes the full bar
    // left by a preview.
    expBar->set(m_sphr_info);
  } else {
    expBar->setMax();
  }
}

}  // namespace ui::sphrinfo
