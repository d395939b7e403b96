/*
 * Runs the present box screen and its log of taken presents. PreStart asks for the list, PostStart
 * hides the parts and waits for the filter pop-up, and OnUpdate opens the box once PresentMgr is
 * idle and has a list. Box and log then take turns: one group of parts is hidden, the other is
 * refilled and slides in, and the buttons wait for the end of that slide. Taking presents leads to
 * a message, and closing it starts a routine that goes through the honors gained. update_type
 * records which view is up.
 */
#include "shop/presents/present.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "home/honors/honor_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "shared/types/array_utility.h"
#include "shop/presents/present_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

using proto::PresentTakeInfo;
using ui::cmn::PresentFilterPopup;
using ANIMATION = UI_InOut::ANIMATION;

REGISTER_COMPONENT(Present_InOut);
REGISTER_COMPONENT(Present);

namespace {

struct TextKey {
  int32_t sub;
  int32_t id;
};
constexpr TextKey kCount{0, 0};
constexpr TextKey kToHistory{2, 0};
constexpr TextKey kToBox{2, 1};
constexpr TextKey kTaken{10, 0};
constexpr TextKey kSomeFailed{10, 1};
constexpr TextKey kAllFailed{10, 2};
// Each of these is for taking all, and the text after it for taking one.
constexpr TextKey kUsedForFusion{100, 0};
constexpr TextKey kUsedForLove{100, 2};
constexpr TextKey kUsedForBoth{100, 4};
constexpr TextKey kLackedGold{100, 10};

constexpr int32_t kHonorOwnedText = 5;
constexpr int32_t kSpecialHonorOwnedText = 6;

std::string textOf(TextKey key) { return StrTable::format(StrTable::PRESENT_BOX, key.sub, key.id); }

std::string createAutoFusionResultMessage(const PresentTakeInfo& reply, bool is_all) {
  // !is_all adds 1 when a single present was taken: kUsedForLove has id 2, so taking all uses text
  // 2 and taking one uses text 3.
  const auto worded = [is_all](TextKey key) { return textOf({key.sub, key.id + !is_all}); };
  const bool is_fused = PresentBoxUtility::hasMaterialUsedReward(reply);
  const bool is_loved = PresentBoxUtility::hasLoveupUsedReward(reply);
  std::string text = is_fused   ? worded(is_loved ? kUsedForBoth : kUsedForFusion)
                     : is_loved ? worded(kUsedForLove)
                                : textOf(kTaken);
  // Only the first fusion result is asked about gold. With no fusions there is none to read, so
  // the empty test must come first.
  const auto& fusions = reply.auto_fusion_result;
  if (!Utility::ArrayUtility::isNullOrEmpty(fusions) && fusions.front().is_gold_not_enough)
    text += worded(kLackedGold);
  return text;
}

// A list measures its rows, which it can do only while its view is active.
void refill(Ref<SceneObject> view, ui::common::DynamicPicker& list, size_t count) {
  // The view's former state is put back at the end, so a hidden view can be filled before its
  // slide without being left visible.
  const bool was_active = view->activeSelf();
  view->setActive(true);
  list.setItemCount(static_cast<int32_t>(count), true);
  list.updateItems();
  view->setActive(was_active);
}

void showTitle(menu::Title title) {
  if (const Ref<menu::Menu> frame = menu::Menu::Instance()) frame->title()->SetTitle(title, true);
}

Ref<PresentMgr> presentMgr() { return ServiceLocator<PresentMgr>::Instance(); }

}  // namespace

bool Present_InOut::ChangeInOut(INOUT_TYPE group, ANIMATION anim, Action callback) {
  // The result tells whether a slide started. For another group nothing starts and the callback is
  // dropped, so Present must not wait for an end from this part.
  return belongsTo(group) && ChangeInOut(anim, std::move(callback));
}

bool Present_InOut::ChangeHide(INOUT_TYPE group) {
  if (!belongsTo(group)) return false;
  // An end that is still to come would be counted for the next slide.
  m_end_callback = nullptr;
  HideObject();
  return true;
}

Routine Present::PreStart() {
  // A request that is already out will fill the same list, so no second one is sent.
  if (!presentMgr()->is_busy()) presentMgr()->PresentBoxShowSend();
  co_await nextFrame();
}

Routine Present::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_Present00/Bg_Present00");
  for (const Ref<Present_InOut>& part : m_inout_list) part->object()->setActive(false);
  update_type = UPDATE_TYPE::init;

  // Shared with the callback, which may be called after this routine has moved on or ended, so it
  // cannot be a plain local.
  const auto is_answered = makePtr<bool>(false);
  const auto keep = [this, is_answered](Ref<SceneObject> window) {
    *is_answered = true;
    // The flag is set before this test, so a pop-up that could not be made ends the wait as well.
    // filterPopup then stays null and OpenFilter does nothing.
    if (!window) return;
    filterPopup = window->getComponent<PresentFilterPopup>();
    window->setActive(false);
  };
  UIMgr::create2DAsync("Present_FilterPopup", Global::ANCHOR::C, Global::LAYER::N, bind(this, keep),
                       this);
  co_await until([&] { return *is_answered; });
}

void Present::onDestroyed() {
  // The manager ends with the screen, and with it the filter that was chosen.
  ServiceLocator<PresentMgr>::delete_();
  if (filterPopup) destroy(filterPopup->object());
  TPlacedSingleton::onDestroyed();
}

void Present::OnUpdate() {
  // openPresentBox sets update_type to show_box, so the opening runs once and this test then fails
  // on later frames.
  if (update_type == UPDATE_TYPE::init) UpdateInit();
}

// Without the list the screen stays bare behind its error, and does not pass for an empty box.
void Present::UpdateInit() {
  if (!presentMgr()->is_busy() && presentMgr()->is_listed()) initScene();
}

void Present::initScene() {
  ChangeInOut(Group::start, ANIMATION::In);
  openPresentBox();
}

void Present::returnHome() {
  // No button can start another view or request while the scene is on its way out.
  enableBtnAll(false);
  ChangeInOut(Group::box, ANIMATION::Out);
  if (const Ref<menu::Menu> frame = menu::Menu::Instance()) frame->title()->Close();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void Present::ChangeInOut(Group group, ANIMATION anim, Action callback) {
  // Counts the parts that take the slide, each adding 1 for true and 0 for false. If 3 of 5 parts
  // belong to the group, started is 3 and the third end runs the callback. If no part starts, the
  // callback is neither kept nor run.
  change_inout_num = 0;
  int32_t started = 0;
  for (const Ref<Present_InOut>& part : m_inout_list) {
    started += part->ChangeInOut(group, anim, bind(this, &Present::InoutCallback));
  }
  change_inout_num = started;
  if (started > 0) endInoutCallback = std::move(callback);
}

void Present::InoutCallback() {
  // take() empties the stored callback before it is called, so it runs once, and it may itself
  // start a slide that stores a new one.
  if (change_inout_num > 0 && --change_inout_num == 0) endInoutCallback.take()();
}

void Present::ChangeHide(Group group) {
  for (const Ref<Present_InOut>& part : m_inout_list) part->ChangeHide(group);
}

void Present::enableBtnAll(bool is_enabled) {
  for (const auto& button : {m_btn_getall, m_btn_log, m_btn_filter})
    button->set_enabled(is_enabled);
}

void Present::openPresentBox() {
  // The list is filled before the slide so that the parts come in with their content. The buttons
  // stay off until showPresentBox is called at the end of the slide.
  updatePresentBox();
  prepLogBtn();
  enableBtnAll(false);
  ChangeInOut(Group::box, ANIMATION::In, bind(this, &Present::showPresentBox));
  showTitle(menu::Title::PresentBox);
  update_type = UPDATE_TYPE::show_box;
}

void Present::closePresentBox() {
  enableBtnAll(false);
  // Hides the box at once, without a slide out, which also drops its pending ends before the log
  // starts to count its own.
  ChangeHide(Group::box);
  openPresentLog();
}

void Present::updatePresentBox() {
  const size_t listed = presentMgr()->GetPresentList().size();
  const int32_t total = presentMgr()->PresentTotalCount();
  // Read before the refill and set again after it, so the player keeps their place in the list
  // when some presents are taken or the filter changes.
  const int32_t first_shown = m_present_box_list->item_index();
  refill(m_present_box, *m_present_box_list, listed);
  if (listed > 0) m_present_box_list->setItemIndex(first_shown, false);

  // The filter button goes by the total and not by what is listed. If 12 presents are held and the
  // filter matches none, listed is 0: the empty text shows and the take-all button goes, but the
  // filter button stays so that the player can widen the choice.
  m_box_no_item_text->setActive(listed == 0);
  m_btn_getall->object()->setActive(listed > 0);
  m_btn_filter->object()->setActive(total > 0);
  m_label_present_num->set_text(StrTable::format(StrTable::PRESENT_BOX, kCount.sub, kCount.id,
                                                 total, Const::PRESENT_BOX_MAX));
}

void Present::openPresentLog() {
  updatePresentLog();
  prepPresentBtn();
  ChangeInOut(Group::log, ANIMATION::In, bind(this, &Present::showPresentLog));
  showTitle(menu::Title::PresentLog);
  update_type = UPDATE_TYPE::show_log;
}

void Present::closePresentLog() {
  enableBtnAll(false);
  ChangeHide(Group::log);
  openPresentBox();
}

// Only the switch back to the box is enabled; taking all and filtering have no use in the log.
void Present::showPresentLog() { m_btn_log->set_enabled(true); }

void Present::updatePresentLog() {
  const size_t count = presentMgr()->GetHistoryList().size();
  refill(m_present_log, *m_present_log_list, count);
  m_log_no_item_text->setActive(count == 0);
}

void Present::updatePresentShow() {
  // While the screen is still in init neither test holds, and nothing is refreshed.
  if (update_type == UPDATE_TYPE::show_box) updatePresentBox();
  if (update_type == UPDATE_TYPE::show_log) updatePresentLog();
}

void Present::prepLogBtn() {
  // The button finds its handler by this name, so the text must change along with the method. The
  // same button serves both ways, and prepPresentBtn points it at closePresentLog.
  m_btn_log->functionName = "closePresentBox";
  m_btn_sprite_log->set_spriteName("SideBtn_GetLog_00");
  m_btn_label_log->set_text(textOf(kToHistory));
}

void Present::prepPresentBtn() {
  m_btn_log->functionName = "closePresentLog";
  m_btn_sprite_log->set_spriteName("SideBtn_Present_00");
  m_btn_label_log->set_text(textOf(kToBox));
}

void Present::OpenFilter() {
  if (filterPopup) filterPopup->Open(bind(this, &Present::applyFilter));
}

void Present::applyFilter(int32_t filter) {
  // Set before the refresh, which asks the manager for its list again.
  presentMgr()->filter = filter;
  updatePresentBox();
  m_btn_sprite_filter->set_spriteName(filter == PresentMgr::All ? "SideBtn_PresentFilter_00"
                                                                : "SideBtn_PresentFilter_01");
}

void Present::getAll() {
  presentMgr()->PresentBoxRecvMultiSend(bind(this, &Present::getAllCallback));
}

void Present::finishTaking(const PresentTakeInfo& reply, bool is_all) {
  // An empty message means that nothing was taken and nothing failed; then no dialog opens and the
  // honors routine is not started.
  if (std::string message = createGetMessage(reply, is_all); !message.empty()) {
    // The honors are copied into the callback because it runs when the dialog closes, when the
    // reply may be gone.
    const auto go_on = [this, honors = PresentBoxUtility::getHonorRewards(reply)] {
      startRoutine(GetHonorUI(honors));
    };
    DialogMgr::Instance()->openErrorDialog(std::move(message), &DialogMgr::onErrorDialogClose,
                                           bind(this, go_on));
  }
  // Does not wait for the dialog: the view behind it is refreshed at once.
  updatePresentShow();
  MissionMgr::Instance()->ShowProgressMissionMessage();
}

std::string Present::createGetMessage(const PresentTakeInfo& reply, bool is_all) {
  const bool has_failed = !reply.failed_presentid.empty();
  // With nothing taken the text is the full failure, or empty if nothing failed either. With 3
  // taken and 1 failed, the result text is followed by the partial failure.
  if (reply.presentid.empty()) return has_failed ? textOf(kAllFailed) : "";
  return createAutoFusionResultMessage(reply, is_all) + (has_failed ? textOf(kSomeFailed) : "");
}

// Keeps the order of the rewards. Honors that come with a card or buddy are not worth a message
// when the player has them already.
Routine Present::GetHonorUI(honor::HonorCollect honors) {
  // New honors are gathered and shown together until an owned one interrupts them. With 7 new, 9
  // owned and 8 new, the player sees a window for 7, the message for 9 and a window for 8. A
  // second 7 in the list fails the insert and is treated as owned.
  std::vector<int32_t> pending;
  std::set<int32_t> seen;
  for (const int32_t id : honors.ids) {
    if (honors.IsNew(id) && seen.insert(id).second) {
      pending.push_back(id);
      continue;
    }
    const Ptr<const HonorData> owned = HonorDataContainer::Instance()->getHonorData(id);
    if (!owned || owned->get_type != HONOR_GET_TYPE::NONE) continue;
    // The gathered honors go first to keep the order, and std::exchange empties the list so that
    // none is announced twice.
    co_await announceNewHonors(std::exchange(pending, {}));
    co_await tellHonorIsOwned(owned);
  }
  co_await announceNewHonors(pending);
}

Routine Present::announceNewHonors(std::vector<int32_t> ids) {
  // Returning here keeps the wall from being raised for nothing, so callers may pass an empty
  // list.
  if (ids.empty()) co_return;
  const auto is_over = makePtr<bool>(false);
  // The wall goes down in the same callback that ends the wait. Until the window calls it, both
  // the wall and this routine stay.
  const Action lower_wall = [is_over] {
    ScreenEffectMgr::Instance()->clearCreateWall();
    *is_over = true;
  };
  ScreenEffectMgr::Instance()->createWall();
  HonorMgr::Instance()->OpenGetHonorWindow(std::move(ids), lower_wall);
  co_await until([&] { return *is_over; });
}

Routine Present::tellHonorIsOwned(Ptr<const HonorData> honor) {
  const int32_t text =
      honor->IsTargetSlotType(HONOR_SLOT_TYPE::S) ? kSpecialHonorOwnedText : kHonorOwnedText;
  // Set when the dialog is closed, so GetHonorUI does not go on to the next honor while this
  // message is still up.
  const auto is_read = makePtr<bool>(false);
  DialogMgr::Instance()->openErrorDialog(StrTable::format(StrTable::HONOR, 0, text, honor->name),
                                         &DialogMgr::onErrorDialogClose,
                                         [is_read] { *is_read = true; });
  co_await until([&] { return *is_read; });
}
