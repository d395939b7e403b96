/*
 * Makes the windows for the server's pop-ups: each create gives the window manager a request whose
 * callback, once the template exists, runs that class's fill. There the PopupModel on the same
 * object takes the current record, the window's button events are tied up, and UpdateUI shows the
 * texts. The info functions must be set before UpdateUI, because some overrides of
 * UpdateUIOverride read them. The pop-up queue hears through PopupMgr::OnClose of a window that
 * could not be made, and the DoDestroy overrides empty the stored events.
 */
#include "ui/parts/popups/popup_windows.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/core/popup.h"
#include "quest/missions/mission_views.h"
#include "shared/text/str_table.h"
#include "shop/itemshop/shop_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/menu/locks.h"
#include "ui/parts/popups/induce_mission_reward_list_item.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/touch/button_events.h"
#include "ui/windows/window_mgr.h"

namespace ui {

REGISTER_COMPONENT(InduceMissionWindow);
REGISTER_COMPONENT(InduceQuestWindow);
REGISTER_COMPONENT(InformationWindow);
REGISTER_COMPONENT(PresentWindow);
REGISTER_COMPONENT(SpecialGachaWindow);
REGISTER_COMPONENT(SpecialItemShopWindow);
REGISTER_COMPONENT(SpecialBigBannerWindow);

namespace {

using Keys = PopupModel::UpdateParam;

constexpr int32_t kCancelCheckTitle = 13;
constexpr int32_t kYesText = 0;
constexpr int32_t kNoText = 10;

// Looks up the record at the moment of the call, so a caller that runs later may get another
// pop-up, or null once the manager is gone.
Ptr<proto::PopupInfo> currentPopup() {
  const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
  return popups ? popups->currentPopupInfo() : nullptr;
}

Ptr<const proto::MissionInfo> currentMission() {
  const Ptr<proto::PopupInfo> popup = currentPopup();
  // The first mission alone is used, and an empty list must stop here because front() needs an
  // element.
  if (!popup || popup->mission.empty()) return nullptr;
  return makePtr<const proto::MissionInfo>(popup->mission.front());
}

// Whether the feature may be entered; says so when not.
bool checkUnlocked(FEATURE_TYPE feature) {
  if (gameMgr().isUnlockFeature(feature)) return true;
  menu::tellLocked(menu::Locked::Item);
  return false;
}

// A request for the pop-up lane, after the window before it. A template that fails counts as
// closed.
template <class T>
WindowMgr::CreateData requestFor(std::string_view template_name, const PopupParam& param,
                                 void (*create)(Ref<SceneObject>, const PopupParam&)) {
  // Holds its own copy of the texts, since it may run after the caller's map is gone.
  const auto made = [param, create](Ref<SceneObject> obj) {
    // The fills use both components without a check of their own, so a template that lacks either
    // is refused here.
    if (obj && obj->getComponent<T>() && obj->getComponent<PopupModel>()) return create(obj, param);
    if (obj) destroy(obj);
    if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance()) popups->OnClose();
  };
  return {.uiTemplateName = std::string(template_name),
          .createCb = made,
          .kind = WindowMgr::KIND::POPUP};
}

void queue(WindowMgr::CreateData request) {
  const Ref<WindowMgr> windows = WindowMgr::getInstance();
  // With no manager to make the window, the callback gets null and takes its failure path, so the
  // queue is still told.
  if (!windows) return request.createCb(nullptr);
  windows->addOpenRequest(std::move(request));
}

// Hidden until the pop-up lane opens it, and kept through scene loads until then.
void keepHidden(Ref<SceneObject> obj) {
  obj->setActive(false);
  obj->surviveLoads();
}

// Needs a PopupModel on the object, which requestFor has checked. The record is whichever pop-up
// is current when the template arrives, and the button events bound afterwards work on it.
Ref<PopupModel> adoptModel(Ref<SceneObject> obj) {
  const Ref<PopupModel> model = obj->getComponent<PopupModel>();
  model->Init(currentPopup());
  return model;
}

}  // namespace

void InduceMissionWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData InduceMissionWindow::create(const PopupParam& param) {
  return requestFor<InduceMissionWindow>("Popup_WindowMission", param, &InduceMissionWindow::fill);
}

void InduceMissionWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  obj->surviveLoads();
  const Ref<InduceMissionWindow> window = obj->getComponent<InduceMissionWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  // When the feature is locked, the player gets the message and the window stays open.
  window->clickDecisionButtonEvent = bind(model, [model] {
    if (checkUnlocked(FEATURE_TYPE::MISSION)) model->ChallengeMission();
  });
  // Set before UpdateUI, which reads it for the challenge button and the rewards. As a function
  // and not a stored mission, it also answers afresh when the details are opened.
  window->missionInfoFunc = &currentMission;
  window->UpdateUI(param);
  // UpdateUI has just activated the object, so hiding must come after it.
  obj->setActive(false);
}

void InduceMissionWindow::UpdateUIOverride(const PopupParam& param) {
  // With a banner, the body text moves to the note label and the body label is hidden; without
  // one, the body keeps the text that the base gave it and the note is hidden.
  if (has(param, Keys::BannerUrl)) {
    if (m_body) m_body->object()->setActive(false);
    if (has(param, Keys::Body))
      m_note_label->set_text(StrTable::convTag(valueOf(param, Keys::Body)));
    m_banner_root->setActive(true);
  } else {
    m_note_label->object()->setActive(false);
  }
  const Ptr<const proto::MissionInfo> mission = missionInfoFunc ? missionInfoFunc() : nullptr;
  // A mission with no URL to open gets no challenge button; with no mission at all the button
  // stays as it was.
  if (mission) challengeBtn->setActive(!mission->open_url.empty());
  if (has(param, Keys::MissionName))
    m_mission_name_label->set_text(StrTable::convTag(valueOf(param, Keys::MissionName)));
  showRewards();
}

// Up to four side by side, in the middle; more scroll.
void InduceMissionWindow::showRewards() {
  const Ptr<const proto::MissionInfo> mission = missionInfoFunc ? missionInfoFunc() : nullptr;
  const int32_t count = mission ? static_cast<int32_t>(mission->rewards.size()) : 0;
  if (count == 0) return;
  rewardList->setItemIndex(0, false);
  rewardList->setItemCount(count, count, true);
  rewardList->set_scroll(count > maxItemCount ? common::CtrlClip::SCROLL::H
                                              : common::CtrlClip::SCROLL::NONE);
  const float width = baseListItem->size().x;
  const Vec3 at = rewardList->object()->localPosition();
  // The x is set outright, not shifted, so repeated fills do not drift. With items 100 wide, 2
  // rewards give -0.5 * 2 * 100 = -100, and 6 give -200, because at most 4 count towards the
  // offset.
  rewardList->object()->set_localPosition(
      {-0.5f * static_cast<float>(std::min(maxItemCount, count)) * width, at.y, at.z});
  rewardList->updateItems();
}

void InduceMissionWindow::setupRewardIcon(common::RewardIcon& icon, const proto::RewardInfo& info) {
  icon.setReward(info, true, false);
  icon.object()->setActive(true);
}

void InduceMissionWindow::OnClickDetailButton(Ref<SceneObject> /*button*/) {
  if (!missionInfoFunc || !missionInfoFunc()) return;
  // Loading can take time, so the mission is asked for again on arrival: by then another pop-up
  // may be current, or DoDestroy may have emptied missionInfoFunc.
  missionDetailWindow.use(bind(this, [this](Ref<MissionDetailWindow> window) {
    if (const auto shown = missionInfoFunc ? missionInfoFunc() : nullptr) window->Open(*shown);
  }));
}

void InduceMissionWindow::DoDestroy() {
  missionInfoFunc = {};
  clickDecisionButtonEvent = {};
  PopupWindowBase::DoDestroy();
}

void InduceQuestWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData InduceQuestWindow::create(const PopupParam& param) {
  return requestFor<InduceQuestWindow>("Popup_WindowQuest", param, &InduceQuestWindow::fill);
}

void InduceQuestWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  obj->surviveLoads();
  const Ref<InduceQuestWindow> window = obj->getComponent<InduceQuestWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  // A false answer means the record is no quest, so there is nowhere to go and the window closes;
  // its OnClosed then reports to the queue.
  window->clickDecisionButtonEvent = bind(window, [window, model] {
    if (!model->ChallengeQuest()) window->Close();
  });
  window->UpdateUI(param);
  obj->setActive(false);
}

void InduceQuestWindow::DoDestroy() {
  // The lambda in this event captures this very window, so emptying it ends the window's reference
  // to itself.
  clickDecisionButtonEvent = {};
  PopupWindowBase::DoDestroy();
}

void InformationWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData InformationWindow::create(const PopupParam& param) {
  return requestFor<InformationWindow>("Popup_WindowInfo", param, &InformationWindow::fill);
}

void InformationWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  obj->surviveLoads();
  // The model takes the record, but the returned reference is not needed: a notice has no decision
  // button to tie to it.
  adoptModel(obj);
  obj->getComponent<InformationWindow>()->UpdateUI(param);
  obj->setActive(false);
}

void PresentWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData PresentWindow::create(const PopupParam& param) {
  return requestFor<PresentWindow>("Popup_WindowPresent", param, &PresentWindow::fill);
}

void PresentWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  obj->surviveLoads();
  const Ref<PresentWindow> window = obj->getComponent<PresentWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  window->clickInfomationButtonEvent = bind(model, &PopupModel::OpenWebView);
  const Ptr<proto::PopupInfo> popup = currentPopup();
  // Without an item, rewardInfoFunc stays unset, which UpdateUIOverride treats the same as a
  // function that returns no reward.
  if (popup && !popup->item_icon.empty()) {
    window->rewardInfoFunc = [] {
      // Checked again on each call, because the current pop-up can have changed since the window
      // was filled.
      const Ptr<proto::PopupInfo> shown = currentPopup();
      if (!shown || shown->item_icon.empty()) return std::optional<proto::RewardInfo>();
      return std::optional(shown->item_icon.front());
    };
  }
  window->clickDecisionButtonEvent = bind(window, [] {
    if (!checkUnlocked(FEATURE_TYPE::HOME_PRESENT)) return;
    // The scene changes only in the callback handed to the send. That lambda captures nothing, so
    // it does not depend on the window still being there.
    ServiceLocator<PopupMgr>::Instance()->PopupExecSend(
        [] { sceneMgr().pushNowAndChange(SCENE_PRESENT); });
  });
  window->UpdateUI(param);
  obj->setActive(false);
}

void PresentWindow::UpdateUIOverride(const PopupParam& param) {
  const std::optional<proto::RewardInfo> reward =
      rewardInfoFunc ? rewardInfoFunc() : std::optional<proto::RewardInfo>();
  // A banner hides both extras. Otherwise a reward shows its icon and no information button, and
  // the button appears alone when there is no reward but a URL to open.
  if (has(param, Keys::BannerUrl)) {
    m_reward_icon->object()->setActive(false);
    m_infomation_button->object()->setActive(false);
  } else if (!reward) {
    m_reward_icon->object()->setActive(false);
    m_infomation_button->object()->setActive(has(param, Keys::BannerOpenUrl));
  } else {
    m_reward_icon->object()->setActive(true);
    // A count is asked for from 2 up: num 3 passes true, num 1 passes false.
    m_reward_icon->setReward(reward, reward->num > 1);
    m_infomation_button->object()->setActive(false);
  }
}

void PresentWindow::DoDestroy() {
  rewardInfoFunc = {};
  clickInfomationButtonEvent = {};
  clickDecisionButtonEvent = {};
  PopupWindowBase::DoDestroy();
}

void SpecialGachaWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData SpecialGachaWindow::create(const PopupParam& param) {
  return requestFor<SpecialGachaWindow>("Popup_WindowGacha", param, &SpecialGachaWindow::fill);
}

void SpecialGachaWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  const Ref<SpecialGachaWindow> window = obj->getComponent<SpecialGachaWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickGachaButtonEvent = bind(model, [model] {
    if (checkUnlocked(FEATURE_TYPE::GACHA_BUY)) model->PlayGacha();
  });
  window->clickLineupButtonEvent = bind(model, &PopupModel::OpenGachaLineUpWindow);
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  // The way back from the model: its UpdateUI builds fresh texts and this shows them in the
  // window.
  model->updateUIEvent =
      bind(window, [window](const PopupParam& fresh) { window->UpdateUI(fresh); });
  // Hidden first: the fill shows it again.
  keepHidden(obj);
  window->UpdateUI(param);
}

void SpecialGachaWindow::OnGachaButton(Ref<SceneObject> /*button*/) {
  // Only a sold-out offer is stopped here; with too few crystals the button colour stays enabled
  // and the model gets the press.
  if (isBtnEnabled()) clickGachaButtonEvent();
}

// Hides the base's method of the same name, which is not virtual, so the base's DoNotifyBack would
// skip this question; hence the override below. The last two callbacks keep isOpenConfirmWindow
// for that override.
void SpecialGachaWindow::OnCancelButton(Ref<SceneObject> /*button*/) {
  DialogMgr::Instance()->openTwoBtnDialog(StrTable::format(StrTable::COMMON, 0, kCancelCheckTitle),
                                          StrTable::format(StrTable::POPUP, 1, 0),
                                          StrTable::format(StrTable::COMMON, 0, kYesText),
                                          StrTable::format(StrTable::COMMON, 0, kNoText),
                                          bind(this, &SpecialGachaWindow::confirmCancel), {},
                                          bind(this, [this] { isOpenConfirmWindow = true; }),
                                          bind(this, [this] { isOpenConfirmWindow = false; }));
}

// The base's name must be spelled out: a plain OnCancelButton would open the dialog again instead
// of telling the server and closing.
void SpecialGachaWindow::confirmCancel() { PopupWindowBase::OnCancelButton({}); }

// The draw's own windows stand over the offer, and take the key first.
void SpecialGachaWindow::DoNotifyBack() {
  const Ref<PopupModel> model = getComponent<PopupModel>();
  if (isOpenConfirmWindow || (model && model->isDrawing())) return;
  OnCancelButton({});
}

// Nothing more than the base's fill.
void SpecialGachaWindow::UpdateUIOverride(const PopupParam& param) {
  PopupWindowBase::UpdateUIOverride(param);
}

void SpecialGachaWindow::DoDestroy() {
  clickGachaButtonEvent = {};
  clickLineupButtonEvent = {};
  PopupWindowBase::DoDestroy();
}

void SpecialItemShopWindow::Open(const PopupParam& param) { queue(create(param)); }

WindowMgr::CreateData SpecialItemShopWindow::create(const PopupParam& param) {
  return requestFor<SpecialItemShopWindow>("Popup_WindowItemShop", param,
                                           &SpecialItemShopWindow::fill);
}

void SpecialItemShopWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  const Ref<SpecialItemShopWindow> window = obj->getComponent<SpecialItemShopWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickBuybuttonEvent = bind(model, [model] {
    if (checkUnlocked(FEATURE_TYPE::SHOP)) model->BuyItem();
  });
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  model->updateUIEvent =
      bind(window, [window](const PopupParam& fresh) { window->UpdateUI(fresh); });
  window->UpdateUI(param);
  keepHidden(obj);
}

bool SpecialItemShopWindow::DoInitialize() {
  // The flag keeps a repeated initialization from subscribing twice, which would run OnBuyItem
  // twice for one purchase.
  if (!std::exchange(m_is_subscribed, true)) {
    ServiceLocator<ShopMgr>::Instance()->item_buy_callback +=
        bind(this, &SpecialItemShopWindow::OnBuyItem);
  }
  return PopupWindowBase::DoInitialize();
}

void SpecialItemShopWindow::UpdateUIOverride(const PopupParam& param) {
  // A banner takes the place of the item list, so the title is not copied into it.
  if (has(param, Keys::BannerUrl)) return m_item_list_root->setActive(false);
  m_item_list_root->setActive(true);
  if (has(param, Keys::Title)) m_item_list->set_text(valueOf(param, Keys::Title));
}

void SpecialItemShopWindow::OnBuyButton(Ref<SceneObject> /*button*/) {
  if (isBtnEnabled()) clickBuybuttonEvent();
}

// The purchase's own windows stand over the offer, and take the key first.
void SpecialItemShopWindow::DoNotifyBack() {
  const Ref<ShopMgr> shops = ServiceLocator<ShopMgr>::getInstance();
  if (shops && shops->isShowingWindow()) return;
  PopupWindowBase::DoNotifyBack();
}

void SpecialItemShopWindow::OnBuyItem() {
  // Unsubscribing first means that a further purchase report, arriving while the window closes,
  // does not call Close again.
  unsubscribe();
  Close();
}

void SpecialItemShopWindow::unsubscribe() {
  // Both a purchase and DoDestroy come here; whichever is second finds false and does nothing.
  if (!std::exchange(m_is_subscribed, false)) return;
  if (const Ref<ShopMgr> shops = ServiceLocator<ShopMgr>::getInstance())
    shops->item_buy_callback.removeAll(this);
}

void SpecialItemShopWindow::DoDestroy() {
  clickBuybuttonEvent = {};
  unsubscribe();
  PopupWindowBase::DoDestroy();
}

WindowMgr::CreateData SpecialBigBannerWindow::create(const PopupParam& param) {
  return requestFor<SpecialBigBannerWindow>("Popup_WindowSpecial", param,
                                            &SpecialBigBannerWindow::fill);
}

void SpecialBigBannerWindow::fill(Ref<SceneObject> obj, const PopupParam& param) {
  const Ref<SpecialBigBannerWindow> window = obj->getComponent<SpecialBigBannerWindow>();
  const Ref<PopupModel> model = adoptModel(obj);
  window->clickBannerButtonEvent = bind(model, &PopupModel::OpenWebView);
  window->windowTypeFunc = [] {
    const Ptr<proto::PopupInfo> popup = currentPopup();
    return popup ? popup->popup_type : POPUP_TYPE::sizeof_POPUP_TYPE;
  };
  window->UpdateUI(param);
  keepHidden(obj);
}

// A gacha shows its draw and lineup buttons; a shop offer its one decision button.
void SpecialBigBannerWindow::UpdateUIOverride(const PopupParam& param) {
  // A type numbered above GACHA meets neither branch, so both button groups stay as they were.
  const POPUP_TYPE type = windowTypeFunc ? windowTypeFunc() : POPUP_TYPE::sizeof_POPUP_TYPE;
  if (type == POPUP_TYPE::GACHA) {
    m_gacha_root->setActive(true);
    m_button_event->object()->setActive(false);
  } else if (toInt(type) < toInt(POPUP_TYPE::GACHA)) {
    m_gacha_root->setActive(false);
    m_button_event->object()->setActive(true);
    if (has(param, Keys::Button)) m_button_text->set_text(valueOf(param, Keys::Button));
  }
  PopupWindowBase::UpdateUIOverride(param);
}

void SpecialBigBannerWindow::OnClickDecisionButton(Ref<SceneObject> /*button*/) {
  UIMgr::create2DAsync("Cmn_Window09", {Global::ANCHOR::C, Global::LAYER::N},
                       [](Ref<SceneObject> obj) {
                         if (obj) obj->setActive(false);
                       });
}

}  // namespace ui
