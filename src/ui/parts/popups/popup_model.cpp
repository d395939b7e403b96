/*
 * Turns a pop-up's data into the texts for its window, and carries out what its buttons ask for: a
 * web page, a mission, a quest, a purchase, a gacha draw or the gacha's lineup. The actions read
 * `popupinfo` and do nothing when it is null or lacks what they need. Mission and quest first
 * report the pop-up as seen and go on in the callback, while purchase and draw pass its id along.
 * Draw and lineup load first, and look at the data again once that is done.
 */
#include "ui/parts/popups/popup_model.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "net/api/core/popup.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"
#include "shop/itemshop/shop_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/popups/command_executor.h"
#include "ui/parts/popups/popup_mgr.h"

REGISTER_COMPONENT(PopupModel);

namespace {

using Keys = PopupModel::UpdateParam;

void put(PopupParam& param, std::string_view key, std::string value) {
  param.insert_or_assign(std::string(key), std::move(value));
}

// An empty text leaves its key out of the map altogether.
void putText(PopupParam& param, std::string_view key, const std::string& value) {
  if (!value.empty()) put(param, key, value);
}

// A limit of 0 means no limit. With 3 draws allowed a day, the third makes the gacha sold out;
// reaching either limit is enough.
bool isSoldOut(const proto::GachaInfo& gacha) {
  return (gacha.play_count_1day_max > 0 && gacha.play_count_1day >= gacha.play_count_1day_max) ||
         (gacha.play_count_max > 0 && gacha.play_count >= gacha.play_count_max);
}

// Shortage first; only one of the two is told.
void putShortage(PopupParam& param, const proto::PopupInfo& info, int32_t crystals) {
  std::optional<bool> sold_out;
  int32_t price = 0;
  if (!info.item_lineup.empty()) {
    price = info.item_lineup.front().price;
    // An offer without a stock never runs out, whatever its count says.
    const proto::ItemShopLineupInfo& entry = info.item_lineup.front();
    sold_out = entry.stock_type != 0 && entry.stock_remain_num == 0;
  } else if (!info.gacha.empty()) {
    price = info.gacha.front().price;
    sold_out = isSoldOut(info.gacha.front());
  }
  // Still unset when the pop-up has neither an item nor a gacha: there is nothing to run short of.
  if (!sold_out) return;
  Dbg::Log(fmt::format("PopupModel: crystals {} price {} sold out {}", crystals, price, *sold_out));
  // 50 crystals against a price of 100 report the shortage even when the offer is sold out as
  // well; 100 against 100 are enough.
  if (crystals < price) {
    put(param, Keys::NotEnoughMoney, std::string(Keys::NotEnoughMoney));
  } else if (*sold_out) {
    put(param, Keys::NotRemainStock, std::string(Keys::NotRemainStock));
  }
}

}  // namespace

PopupParam PopupModel::CreateUpdateDictionaly(const Ptr<proto::PopupInfo>& popupinfo) {
  PopupParam param;
  if (!popupinfo) return param;
  const proto::PopupInfo& info = *popupinfo;
  putText(param, Keys::Body, info.body_text);
  putText(param, Keys::Button, info.button_text);
  putText(param, Keys::Title, info.title_text);
  // Read once, so that the number shown and the shortage are judged by the same count.
  const int32_t crystals = popup::PopupUtility::coin();
  put(param, Keys::CrystalNum, std::to_string(crystals));
  putShortage(param, info, crystals);
  putText(param, Keys::BannerUrl, info.banner_url);
  putText(param, Keys::BannerOpenUrl, info.open_url);
  if (!info.item_lineup.empty())
    put(param, Keys::Price, std::to_string(info.item_lineup.front().price));
  if (!info.gacha.empty()) put(param, Keys::Price, std::to_string(info.gacha.front().price));
  if (!info.mission.empty()) put(param, Keys::MissionName, info.mission.front().title);
  return param;
}

// Cuts the format text out wherever it occurs and reads the rest as a number: the format followed
// by "12" gives 12. A destination without the format gives 0, which is also the fallback for the
// parse.
int32_t PopupModel::questBossId(std::string_view destination) {
  if (!containsText(destination, TeamBattleDestinationFormat)) return 0;
  std::string rest(destination);
  for (size_t at; (at = rest.find(TeamBattleDestinationFormat)) != std::string::npos;)
    rest.erase(at, TeamBattleDestinationFormat.size());
  return Global::parseInt(rest, 0);
}

PopupModel::PopupModel() = default;

// Defined here, where `GachaExecutor` is a complete type, since deleting the owned executor needs
// that.
PopupModel::~PopupModel() = default;

void PopupModel::onDestroyed() {
  // A lineup that is still loading has put up a wall, and `onLineupCreated` will not come to take
  // it down once this component is gone.
  if (std::exchange(m_is_lineup_requested, false)) {
    if (const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance())
      effects->clearCreateWall();
  }
  Component::onDestroyed();
}

bool PopupModel::isQuest() const { return popupinfo && popupinfo->popup_type == POPUP_TYPE::QUEST; }

// The kind and its list must agree: a gacha pop-up that carries just an item lineup has price 0.
int32_t PopupModel::price() const {
  if (!popupinfo) return 0;
  if (popupinfo->popup_type == POPUP_TYPE::GACHA && !popupinfo->gacha.empty())
    return popupinfo->gacha.front().price;
  if (popupinfo->popup_type == POPUP_TYPE::ITEM_SHOP && !popupinfo->item_lineup.empty())
    return popupinfo->item_lineup.front().price;
  return 0;
}

void PopupModel::OpenWebView() {
  if (!popupinfo || popupinfo->open_url.empty()) return;
  Sound::onShotSE(toInt(Sound::SE_ID::BUTTON_DECIDE00), 1);
  webMgr().openWeb(popupinfo->open_url, false);
}

// Runs in three steps: the receipt, then the mission manager's check of the address, then
// `OnURLOpenCheckReceive`, which follows it. The address is copied because the first callback
// waits for the server's answer, and the pop-up's data may have changed by then.
void PopupModel::ChallengeMission() {
  if (!popupinfo || popupinfo->mission.empty()) return;
  const std::string open_url = popupinfo->mission.front().open_url;
  ServiceLocator<PopupMgr>::Instance()->PopupExecSend(bind(this, [this, open_url] {
    const Ref<MissionMgr> missions = MissionMgr::Instance();
    missions->OnURLOpenCheckReceiveFunc += bind(this, &PopupModel::OnURLOpenCheckReceive);
    missions->SendURLOpenCheck(open_url);
  }));
}

void PopupModel::OnURLOpenCheckReceive(const Ptr<proto::MissionURLOpenReceiveData>&) {
  // The handler was added for this one check. If it stayed, a later answer would run the command
  // again, and each new challenge would add one more.
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance())
    missions->OnURLOpenCheckReceiveFunc.removeAll(this);
  if (popupinfo && !popupinfo->mission.empty())
    CommandExecutor::ExecCommand(popupinfo->mission.front().open_url, false);
}

bool PopupModel::ChallengeQuest() {
  if (!isQuest()) return false;
  // Worked out now and copied into the callback, so the scene change does not depend on what
  // `popupinfo` holds when the answer arrives.
  const int32_t boss_id = questBossId(popupinfo->destination);
  ServiceLocator<PopupMgr>::Instance()->PopupExecSend(bind(
      this, [boss_id] { sceneMgr().setNextSceneID(SCENE_TEAM_START_ONE, {.page_id = boss_id}); }));
  return true;
}

void PopupModel::BuyItem() {
  if (!popupinfo || popupinfo->item_lineup.empty()) return;
  ServiceLocator<ShopMgr>::Instance()->ItemShopBuy(popupinfo->item_lineup.front(),
                                                   popupinfo->popupid);
}

bool PopupModel::isDrawing() const { return gachaExecuter && gachaExecuter->isShowingWindow(); }

void PopupModel::PlayGacha() {
  if (!popupinfo || popupinfo->gacha.empty()) return;
  startRoutine(playGacha(), "playGacha");
}

Routine PopupModel::playGacha() {
  // Held locally until it has loaded, so that an earlier draw keeps its windows, and `isDrawing`
  // its answer, until the new executor can take over.
  std::unique_ptr<GachaExecutor> executor = std::make_unique<GachaExecutor>();
  executor->Initialize();
  co_await until([&] { return !executor->IsLoading(); });
  // The draw before it takes its windows with it.
  gachaExecuter = std::move(executor);
  gachaExecuter->onGachaReceiveFunc += bind(this, &PopupModel::OnGachaReceiveFunc);
  // The routine has waited for at least one load, and the pop-up may have changed meanwhile.
  if (popupinfo && !popupinfo->gacha.empty())
    gachaExecuter->ExecGacha(popupinfo->gacha.front(), popupinfo->popupid);
}

void PopupModel::OnGachaReceiveFunc(const proto::GachaPlay2ReceiveData&) {
  sceneMgr().pushNowAndChange(SCENE_GACHARESULT);
  // The executor is still raising this event: it goes at the end of the frame.
  if (gachaExecuter) gachaExecuter->Release();
  callAfter(0, bind(this, [this] { gachaExecuter.reset(); }));
}

void PopupModel::OpenGachaLineUpWindow() {
  if (!popupinfo || popupinfo->gacha.empty()) return;
  // The window is loaded on first use and kept; later calls just fill it again.
  if (m_lineup_window) return openLineup();
  // Tells `onDestroyed` that a wall is up which it may have to clear.
  m_is_lineup_requested = true;
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("Gacha_WindowLineup", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &PopupModel::onLineupCreated), this);
  // The lineup's cards open their details in it, and a pop-up's screen may hold none. It comes
  // behind the same wall, so whichever arrives first takes the wall down.
  if (!ui::cardinfo::CardInfoWindow::Instance()) {
    // Captures nothing, unlike the lineup's callback, so it does not depend on this component
    // still being there.
    const auto made = [](Ref<SceneObject>) { ScreenEffectMgr::Instance()->clearCreateWall(); };
    UIMgr::create2DAsync(ui::cardinfo::CardInfoWindow::kTemplate,
                         Placement(Global::getUICamera()->object()), made);
  }
}

void PopupModel::onLineupCreated(Ref<SceneObject> obj) {
  m_is_lineup_requested = false;
  // Comes before the checks below, so that a failed load does not leave the wall standing.
  ScreenEffectMgr::Instance()->clearCreateWall();
  if (!obj) return;
  const Ref<ui::gacha::GachaLineupWindow> window =
      obj->getComponent<ui::gacha::GachaLineupWindow>();
  // An object without the window component is of no use, and nothing else here would remove it.
  if (!window) return destroy(obj);
  m_lineup_window = window;
  window->Initialize();
  const Vec3 at = obj->localPosition();
  // Shifted once, on creation: doing it in `openLineup` would move the window further each time it
  // opens.
  obj->set_localPosition({at.x, at.y, at.z - GACHA_LINENUP_WINDOW_OFFSET});
  openLineup();
}

void PopupModel::openLineup() {
  // Reached straight from the button or after a load, during which the list may have emptied.
  if (!popupinfo || popupinfo->gacha.empty()) return;
  const proto::GachaInfo& first = popupinfo->gacha.front();
  // The first gacha names the group and is the one to open at; the whole list then joins that
  // group as copies. Gachas 5, 6 and 7 give a group of three that opens at 5.
  GachaSelector::GroupData group(first.groupid);
  for (const proto::GachaInfo& gacha : popupinfo->gacha)
    group.Add(makePtr<proto::GachaInfo>(gacha));
  m_lineup_window->OpenAndSetData(first.gachaid, group, popupinfo->popupid);
}
