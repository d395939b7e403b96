/*
 * Runs the top page of an event. PostStart waits for the event data, then the player's items, then
 * the background picture, and only after that fills and opens the parts. Parts that show event
 * data are not handed it: they read it from EventPageMgr through showData and go blank or hidden
 * when there is none. Taps either run a command string from the server or request a scene change,
 * and those that lead to team battles also set the manager's focus flag.
 */
#include "shop/eventpage/event_page.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/core/awaitables.h"
#include "shared/text/str_table.h"
#include "shop/eventpage/event2_def_pict_table.h"
#include "shop/eventpage/event_page_mgr.h"
#include "shop/items/item_cache.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/locks.h"
#include "ui/parts/popups/command_executor.h"

REGISTER_COMPONENT(EventPage);
REGISTER_COMPONENT(EventPagePoint);
REGISTER_COMPONENT(EventPagePoint::Point);
REGISTER_COMPONENT(EventPageInfoText);
REGISTER_COMPONENT(EventPageBanner);
REGISTER_COMPONENT(EventPageFunctionBtn);
REGISTER_COMPONENT(EventPageFunctionBtn::FunctionBtn);
REGISTER_COMPONENT(EventPageQuestBtn);
REGISTER_COMPONENT(EventPageQuestBtn::Page01);
REGISTER_COMPONENT(EventPageQuestBtn::Page02);

namespace {

// Null both when there is no manager and when it holds no data, so callers need just one check.
Ptr<proto::EventShowReceiveData> showData() {
  const Ref<EventPageMgr> events = EventPageMgr::getInstance();
  return events ? events->showData() : nullptr;
}

// A button's command took the player into team battles, whose screens then focus the event.
bool leadsToTeamBattle(CommandExecutor::TYPE type) {
  using enum CommandExecutor::TYPE;
  return type == TEAM_BATTLE || type == TEAM_BATTLE_JOIN || type == TEAM_BATTLE_ONE;
}

void setFocus() {
  if (const Ref<EventPageMgr> events = EventPageMgr::getInstance()) events->SetFocusFlg();
}

}  // namespace

// Points.

void EventPagePoint::Point::Initialize(int32_t item_id) {
  m_item_id = item_id;
  mainObj()->setActive(true);
  // The number comes from the item cache, so the item reply must have arrived before this runs.
  numLabel->set_text(std::to_string(itemCache().GetHaveItemNumFromID(item_id)));
  if (itemIcon) {
    itemIcon->setDataFromID(item_id);
    return;
  }
  // The icon is made at the first call and reused later. The callback reads m_item_id instead of
  // the argument, so an icon that arrives after another Initialize shows the newer item.
  UIMgr::create2DAsync("Item/Item10_01", Placement(linkItem10_01),
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              itemIcon = UIMgr::componentOf<ui::common::ItemIcon10_01>(
                                  obj, "Item/Item10_01");
                              if (itemIcon) itemIcon->setDataFromID(m_item_id);
                            }),
                       this);
}

void EventPagePoint::Initialize() {
  const auto data = showData();
  // Slots beyond the event's items are hidden: with two item ids and four slots, slots 0 and 1 are
  // filled, 2 and 3 hidden.
  for (int32_t i = 0; i < POINT_KIND_NUM && i < std::ssize(point); ++i) {
    if (data && i < std::ssize(data->itemid)) {
      point[i]->Initialize(data->itemid[i]);
    } else {
      point[i]->Hide();
    }
  }
}

void EventPagePoint::OpenItemInfo(int32_t point_idx) {
  if (point_idx < 0 || point_idx >= std::ssize(point)) return;
  const Ref<Point>& shown = point[point_idx];
  // A hidden slot may still hold an old item id or 0, so its tap must not open the window.
  if (!shown->mainObj()->activeSelf()) return;
  const proto::RewardInfo reward{.type = REWARD_TYPE::ITEM, .reward_typeid = shown->itemId()};
  // The reward is captured by value, so the callback does not depend on this call's stack frame.
  itemInfoWindow.use([reward](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); });
}

// Info text.

void EventPageInfoText::Initialize() {
  const auto data = showData();
  labelClip->setText(data && !data->update_info.empty() ? StrTable::convTag(data->update_info)
                                                        : std::string());
}

// Banner.

void EventPageBanner::Initialize() {
  const auto data = showData();
  // Without event data the list is asked for event id 0.
  bannerList->SetList(ui::common::BANNER_KIND::ALL, data ? data->eventid : 0);
  bannerList->SetItemCount();
}

// The timer runs only between Open and Close: it starts after the base has begun opening and stops
// before the base closes.
void EventPageBanner::Open(Action callback) {
  UI_InOutObject::Open(std::move(callback));
  bannerList->SetTimer();
}

void EventPageBanner::Close(Action callback) {
  bannerList->StopTimer();
  UI_InOutObject::Close(std::move(callback));
}

// Function buttons.

float EventPageFunctionBtn::positionOf(int32_t shown, int32_t place) {
  // The row is chosen by the count and the column by the place: the second of two buttons gets
  // kX[1][1], which is -180. Clamping keeps odd arguments inside the table.
  static constexpr float kX[3][3] = {{-230, 0, 0}, {-280, -180, 0}, {-330, -230, -130}};
  return kX[std::clamp(shown, 1, 3) - 1][std::clamp(place, 0, 2)];
}

void EventPageFunctionBtn::Initialize() {
  const auto data = showData();
  int32_t count = 0;
  for (int32_t i = 0; i < BTN_NUM && i < std::ssize(functionBtn); ++i) {
    if (data && i < std::ssize(data->buttons)) {
      functionBtn[i]->SetBtn(data->buttons[i]);
      ++count;
    } else {
      functionBtn[i]->Hide();
    }
  }
  // Four buttons keep the positions laid out in the scene, and with none there is nothing to
  // place.
  if (count < 1 || count > 3) return;
  int32_t place = 0;
  for (const Ref<FunctionBtn>& button : functionBtn) {
    // Once count places are given out, stopping here keeps later buttons from being moved onto the
    // last column.
    if (place == count) break;
    if (!button->active()) continue;
    button->SetBtnPosition(positionOf(count, place++));
  }
}

void EventPageFunctionBtn::FunctionBtn::SetBtn(const proto::EventButtonInfo& info) {
  // The server's picture wins; 0 falls back to the default for the button's type. If that is 0
  // too, SetBtnTex turns the sprite off.
  int32_t pict_id = info.pictid;
  if (pict_id == 0) {
    const auto table = Event2DefPictDataContainer::getInstance();
    pict_id = table ? table->getPictID(info.type) : 0;
  }
  SetBtnTex(pict_id);
  SetBtnPop(info.type, info.is_new == 1);
  SetClickCommand(info.moveto);
}

void EventPageFunctionBtn::FunctionBtn::SetBtnTex(int32_t pict_id) {
  btnSprite->set_enabled(pict_id > 0);
  // The id is padded to five digits: 42 gives eventpage_btn_00042.
  btnSprite->set_spriteName(fmt::format("eventpage_btn_{0:05d}", pict_id));
}

void EventPageFunctionBtn::FunctionBtn::SetBtnPop(EVENT_BUTTON_TYPE type, bool is_new) {
  popNew->setActive(is_new);
  // The notification info may be absent, which counts as no missions to collect. Only a MISSION
  // button shows the number.
  const auto& notice = gameMgr().notification_info();
  const int32_t missions = notice ? notice->mission_clear_receive : 0;
  const bool counts = type == EVENT_BUTTON_TYPE::MISSION && missions > 0;
  popNum->setActive(counts);
  if (counts) popNumLabel->set_text(std::to_string(missions));
}

void EventPageFunctionBtn::FunctionBtn::SetBtnPosition(float x) {
  const Vec3 at = mainObj()->localPosition();
  mainObj()->set_localPosition({x, at.y, at.z});
}

void EventPageFunctionBtn::FunctionBtn::OnClick() {
  // The focus flag depends on the command type that ExecCommand returns, so the command has to run
  // first.
  if (leadsToTeamBattle(CommandExecutor::ExecCommand(clickCommand, true))) setFocus();
}

// Quest buttons.

void EventPageQuestBtn::Page01::Initialize() {
  const auto data = showData();
  linkSoloPop->setActive(data && data->is_new_solo != 0);
  linkMultiPop->setActive(data && data->is_new_multi != 0);
}

void EventPageQuestBtn::Page02::Show() {
  // The locks are the inverse of hasScene, and are refreshed each time the page is shown.
  createLock->setActive(!menu::hasScene(SCENE_TEAM_START_MAKE));
  searchLock->setActive(!menu::hasScene(SCENE_TEAM_START_SEARCH));
  object()->setActive(true);
}

// This also returns to the first page, so a player who comes back does not land on the room
// choice.
void EventPageQuestBtn::Initialize() {
  page01->Initialize();
  page01->Show();
  page02->Hide();
}

void EventPageQuestBtn::enter(SCENE_ID scene) {
  // The room screens may be missing from this build; that is said as a lock.
  if (!menu::checkScene(scene) || !gameMgr().IsCardSizeCheck()) return;
  // The flag is set only once both checks have passed, so a refused tap leaves it alone.
  setFocus();
  sceneMgr().setNextSceneID(scene, {.is_force_change = false});
}

void EventPageQuestBtn::OnClikMulti() {
  page01->Hide();
  page02->Show();
  UI_InOutObject::Open();
}

void EventPageQuestBtn::OnClikReturn() {
  page01->Show();
  page02->Hide();
  UI_InOutObject::Open();
}

// The page.

Routine EventPage::PreStart() {
  webBtn->click_callback += bind(this, &EventPage::OnClickWebBtn);
  backBtn->click_callback += bind(this, &EventPage::OnClickRetrunBtn);
  co_await nextFrame();
}

Routine EventPage::PostStart() {
  // The manager is the home screen's; a page reached without it makes its own.
  const Ref<EventPageMgr> events = EventPageMgr::Instance();
  // The coroutine sleeps at co_await until the resolver is called, so no part is filled before the
  // reply.
  Pending<> shown;
  events->EventShowSend(shown.resolver());
  co_await shown;
  // A failed reply has opened its dialog, which leads home.
  if (!events->showData()) co_return;

  Pending<> items;
  // The listener is added before the request goes out, so the reply cannot be missed.
  itemCache().OnGetItemFunc +=
      bind(this, [done = items.resolver()](const Ptr<proto::ItemShowReceiveData>&) { done(); });
  itemCache().GetItemDataSend();
  co_await items;

  const auto& data = *events->showData();
  Pending<> background;
  TextureMgr::loadAsync(TextureMgr::getEventPageBgTexName(data.eventid, data.bg_pictid),
                        bind(this,
                             [this, done = background.resolver()](Ptr<Texture> picture) {
                               btTex->set_texture(std::move(picture));
                               done();
                             }),
                        this);
  co_await background;

  // Everything the parts read is in place by now: the event data for most of them, the item counts
  // for the points.
  point->Initialize();
  infoText->Initialize();
  banner->Initialize();
  questBtn->Initialize();
  functionBtn->Initialize();
  Open();
}

// Only the quest buttons and the info text are refreshed here; both cope with missing data, should
// it not have arrived yet.
void EventPage::notifyBeginScene() {
  questBtn->Initialize();
  infoText->Initialize();
}

std::vector<Ref<UI_InOutObject>> EventPage::parts() const {
  return {point, webBtn, infoText, backBtn, banner, questBtn, functionBtn};
}

void EventPage::Open() {
  for (const Ref<UI_InOutObject>& part : parts()) {
    // Skipping parts that are already open makes repeated calls harmless. The call is virtual, so
    // the banner's timer starts too.
    if (!part->is_open) part->Open();
  }
}

void EventPage::Close() {
  for (const Ref<UI_InOutObject>& part : parts()) {
    if (part->is_open) part->Close();
  }
}

void EventPage::GoToHome() {
  Close();
  sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = false});
}

void EventPage::OnClickWebBtn() {
  // The address field is run as a command, like those of the function buttons; before the data
  // arrives a tap does nothing.
  if (const auto data = showData()) CommandExecutor::ExecCommand(data->info_url, true);
}

void EventPage::onDestroyed() {
  // The handlers are bound to this page, so they are removed before it goes. A button may already
  // be gone, hence the check.
  for (const Ref<UI_InOutBtn>& button : {webBtn, backBtn}) {
    if (button) button->click_callback.removeAll(this);
  }
  SceneBaseBehaviour::onDestroyed();
}
