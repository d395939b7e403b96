/*
 * Takes a draw from the player's tap to the server's reply. ExecGacha stops it if the windows are
 * not ready or the card box is over its limit, then opens the type pick or the confirmation. The
 * confirmation's events lead on to PlayGacha, to the odds windows or to a cancel. OnGachaPlay
 * stores the reply and passes it to onGachaReceiveFunc; a draw given up goes to onCancelGachaFunc
 * instead. openWindow is the confirmation in use, set by openConfirm, and the later steps rely on
 * it.
 */
#include "gacha/draw/gacha_executor.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/face/card_image_renderer.h"
#include "gacha/draw/dravel_pickup_check_window.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/gacha_mgr.h"
#include "gacha/lineup/gacha_ratio_windows.h"
#include "gacha/select/lineup_sl.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

using proto::GachaInfo;
using ErrorType = GachaChecker::ErrorType;

namespace {

// The same picture as BondsPointIconID in GachaCheckWindowPayObj; the two belong together.
constexpr int32_t kFpPictId = 10020;
constexpr int32_t kShortageTexts = 21;
constexpr int32_t kNoticeText = 14;
constexpr int32_t kCancelText = 10;

// A pop-up offers its draw wherever the player is, before any summon screen has made the manager.
Ref<GachaMgr> gachaMgr() { return ServiceLocator<GachaMgr>::Instance(); }

}  // namespace

namespace {

std::string itemIconOfPicture(int32_t pict_id) {
  return TextureMgr::getItemIconNamePictID(pict_id, 1, 0);
}

// The card's icons, and of its large picture what the downloaded content holds: the puppet, and
// its own image template or else the one of its rarity.
std::vector<std::string> cardAssetNames(int32_t pict_id) {
  std::vector<std::string> names = {TextureMgr::getCardIconPictIDName(pict_id, 10),
                                    TextureMgr::getCardIconPictIDName(pict_id, 20)};
  const auto listed = [](const std::string& name) { return fileLoader().isExistFileInPatch(name); };
  if (std::string puppet = formatText(CardImageRenderer::PUPPET_PATH_FORMAT, pict_id);
      listed(puppet)) {
    names.push_back(std::move(puppet));
  }
  const Ptr<const CardCsvData> row = CardDataContainer::Instance()->getCardCsvData(pict_id);
  // A card without a row is looked up as rarity 0, and its common template is still added only if
  // the content lists it.
  const int32_t rarity = row ? row->rarity : 0;
  if (std::string unique = formatText(CardImageRenderer::UNIQUE_TEMPLATE_PATH_FORMAT, pict_id);
      listed(unique)) {
    names.push_back(std::move(unique));
  } else if (std::string common =
                 formatText(CardImageRenderer::COMMON_TEMPLATE_PATH_FORMAT, rarity);
             listed(common)) {
    names.push_back(std::move(common));
  }
  return names;
}

}  // namespace

// Names what has to be downloaded to show a reward. A reward type not listed here, or a character
// or costume without a row, gives an empty list, so the caller adds nothing for it.
std::vector<std::string> GachaExecutor::GetAssetNames(const proto::RewardInfo& reward) {
  using enum REWARD_TYPE;
  const int32_t id = reward.reward_typeid;
  switch (reward.type) {
    case GOLD:
    case COIN: return {itemIconOfPicture(TextureMgr::getRewardPictID(reward.type, id))};
    case CARD:
    case CARD_STACK: return cardAssetNames(id);
    case COMPLETE_ITEM:
    case ITEM: return {TextureMgr::getItemIconName(id, 1, 0)};
    case FP: return {itemIconOfPicture(kFpPictId)};
    case NAVI_CHARACTER: {
      const auto row = NaviDataContainer::Instance()->getNaviCsvData(id);
      return row ? std::vector{itemIconOfPicture(row->item_pict_id)} : std::vector<std::string>{};
    }
    case COSTUME: {
      const auto row = CostumeContainer::Instance()->getData(id);
      return row ? std::vector{itemIconOfPicture(row->item_pict_id)} : std::vector<std::string>{};
    }
    case SPHR: return {TextureMgr::getSphereIconName(id)};
    default: return {};
  }
}

// Makes a window ahead of its use and keeps it hidden until it is opened. The field is captured by
// reference and filled later, so it has to be a member of this executor, not a local.
template <class T>
void GachaExecutor::create(std::string_view name, Ref<T>& field) {
  ++asyncCreateCnt;
  const auto keep = [this, &field](Ref<SceneObject> obj) {
    // Counted down before the null test, so a window that could not be made does not hold the
    // count up for good.
    --asyncCreateCnt;
    if (!obj) return;
    field = obj->getComponent<T>();
    obj->setActive(false);
  };
  UIMgr::create2DAsync(name, Global::ANCHOR::C, Global::LAYER::N, bind(this, keep), this);
}

bool GachaExecutor::Initialize() {
  asyncCreateCnt = 0;
  // The confirmation is made anew on each call, while the other two windows are kept if they
  // exist. The exchange empties the field first, so it holds nothing until the new window arrives.
  if (normalConfirmWindow) destroy(std::exchange(normalConfirmWindow, nullptr)->object());
  create("Gacha_WindowCheck", normalConfirmWindow);
  if (!dravelPickupCheckWindow) create("Gacha_DravelSelectWindow", dravelPickupCheckWindow);
  if (!shortageCrystalErrorWindow) create("Cmn_Window02", shortageCrystalErrorWindow);
  return true;
}

void GachaExecutor::Release() {
  // The windows are of different classes, so each is turned into a reference to their common base
  // for the loop.
  for (const Ref<ui::cmn::CmnWindowBase> window :
       {Ref<ui::cmn::CmnWindowBase>(normalConfirmWindow),
        Ref<ui::cmn::CmnWindowBase>(unitRatioWindow),
        Ref<ui::cmn::CmnWindowBase>(unitRatioMessageWindow),
        Ref<ui::cmn::CmnWindowBase>(dravelPickupCheckWindow),
        Ref<ui::cmn::CmnWindowBase>(shortageCrystalErrorWindow)}) {
    if (window) destroy(window->object());
  }
  dravelPickupCheckWindow = nullptr;
  shortageCrystalErrorWindow = nullptr;
  normalConfirmWindow = nullptr;
  unitRatioWindow = nullptr;
  unitRatioMessageWindow = nullptr;
  // Another reference to the confirmation destroyed above, so it is cleared and not destroyed
  // itself.
  openWindow = nullptr;
}

// True means that a window was opened, not that a draw was made. A shortage does not stop the draw
// here, because the confirmation shows it on its button.
bool GachaExecutor::ExecGacha(const GachaSelector* selector, const GachaInfo& gacha_info,
                              ExecutionType exec_type) {
  if (!isReady() || IsPreError(GachaChecker::IsGachaPlayPossible(&gacha_info))) return false;
  if (OpenDravelGachaConfirmWindow(selector, gacha_info, exec_type)) return true;
  return OpenGachaConfirmWindow(selector, gacha_info, exec_type);
}

bool GachaExecutor::ExecGacha(const GachaInfo& gacha_info, int32_t popupid) {
  if (!isReady() || IsPreError(GachaChecker::IsGachaPlayPossible(&gacha_info))) return false;
  return OpenGachaConfirmWindow(gacha_info, popupid);
}

// The type is picked first; the pick comes back here without a selector, to the confirmation.
bool GachaExecutor::OpenDravelGachaConfirmWindow(const GachaSelector* selector,
                                                 const GachaInfo& gacha_info,
                                                 ExecutionType exec_type) {
  if (!selector) return false;
  dravelType = selector->IsDravelGachaGroup(gacha_info.groupid, gacha_info.card_num_max);
  // Without the pick window the draw goes on to the plain confirmation.
  if (!dravelType || !dravelPickupCheckWindow) return false;
  std::vector<GachaInfo> variants;
  if (const auto* group = selector->FindGachaInfoFromGroupID(gacha_info.groupid)) {
    for (const Ptr<GachaInfo>& gacha : *group) {
      // The picker gets the records of the group with the same batch: for a draw of 1 to 10, a
      // record with 1 and 10 is taken and one with 1 and 1 is not.
      if (gacha->card_num == gacha_info.card_num && gacha->card_num_max == gacha_info.card_num_max)
        variants.push_back(*gacha);
    }
  }
  dravelPickupCheckWindow->Open(std::move(variants), exec_type);
  return true;
}

// The common start of both confirmations. Handlers have to be added after this returns, since
// ClearEvents would drop any added before.
void GachaExecutor::openConfirm(const GachaInfo& gacha_info) {
  // The manager gets a copy of its own, so it does not depend on the caller's record.
  gachaMgr()->selectGachaInfo = makePtr<GachaInfo>(gacha_info);
  openWindow = normalConfirmWindow;
  openWindow->Open();
  openWindow->ClearEvents();
  // One record is passed, so the window opened from here shows its one-button layout.
  openWindow->SetGachaInfos({gacha_info});
}

bool GachaExecutor::OpenGachaConfirmWindow(const GachaSelector* selector,
                                           const GachaInfo& gacha_info, ExecutionType exec_type) {
  openConfirm(gacha_info);
  openWindow->OnExecGachaFunc += bind(this, &GachaExecutor::OnExecGacha);
  openWindow->OnOpenUnitRatioFunc += bind(this, &GachaExecutor::OnGachaOddsShowSend);
  // No selector means that the call came back from the type pick. Closing the confirmation then
  // leads back to that window, and so it does for a group that has types.
  const bool is_dravel =
      !selector || selector->IsDravelGachaGroup(gacha_info.groupid, gacha_info.card_num_max);
  openWindow->OnCloseButtonFunc += is_dravel
                                       ? bind(this, &GachaExecutor::OnCloseConfirmWindowGachaDravel)
                                       : bind(this, &GachaExecutor::OnCloseConfirmWindow);
  openWindow->SetActiveFilter(exec_type == ExecutionType::GachaResult);
  return true;
}

bool GachaExecutor::IsPreError(ErrorType error) {
  // The card limit is the one refusal told before the confirmation opens; the others wait for
  // IsPostError, after the player has agreed.
  if (error != ErrorType::CardLimit) return false;
  DialogMgr::Instance()->openCardLimitErrorDialog();
  return true;
}

// A pop-up's draw: its id goes with the draw and the odds, and there is no type to pick.
bool GachaExecutor::OpenGachaConfirmWindow(const GachaInfo& gacha_info, int32_t popupid) {
  openConfirm(gacha_info);
  // The handler holds its own copy of the record and the id, because it runs long after this call
  // has returned.
  openWindow->OnExecGachaFunc += bind(this, [this, gacha_info, popupid](const GachaInfo& chosen) {
    if (!IsPostError(GachaChecker::IsGachaPlayPossible(&gacha_info))) PlayGacha(chosen, popupid);
  });
  openWindow->OnOpenUnitRatioFunc +=
      bind(this, [this, popupid](const GachaInfo& chosen) { GachaOddsShowSend(chosen, popupid); });
  openWindow->OnCloseButtonFunc += bind(this, &GachaExecutor::OnCloseConfirmWindow);
  openWindow->SetActiveFilter(false);
  return true;
}

void GachaExecutor::OnExecGacha(const GachaInfo& gacha_info) {
  // Tested again at the moment of the draw, as the holdings may have changed since the window was
  // laid out. The 0 goes in the place of a pop-up's id for a draw that has none.
  if (!IsPostError(GachaChecker::IsGachaPlayPossible(&gacha_info))) PlayGacha(gacha_info, 0);
}

// Crystals lead to the notice of how to get them, whose closing gives the draw up. Any other
// refusal gives it up at once, so that the screen behind is not left without its menu.
bool GachaExecutor::IsPostError(ErrorType error) {
  if (error == ErrorType::None) return false;
  if (error == ErrorType::Crystal) OpenShortageCrystalWindow();
  openWindow->Close();
  // Crystals are left out because OpenShortageCrystalWindow sees to the cancel itself, even when
  // its window is missing. Giving up here too would tell the owner twice.
  if (error != ErrorType::Crystal) giveUpDraw();
  return true;
}

void GachaExecutor::PlayGacha(const GachaInfo& gacha_info, int32_t popupid) {
  // Worked out before the request, while the holdings are still those that pay for the draw. With
  // card_num 1, card_num_max 10 and price 5, holding 9 gives 1 execution and SINGLE, while holding
  // 10 gives 2 and MULTI. A fixed batch of 10 is MULTI by its card_num.
  const int32_t n = GachaCalculator::PossibleExecutionNum(gacha_info);
  gachaMgr()->gachaPlayType = gacha_info.card_num == 1 && n == 1 ? gacha::GACHA_PLAY_TYPE::SINGLE
                                                                 : gacha::GACHA_PLAY_TYPE::MULTI;
  SendGachaPlayData(gacha_info, popupid);
}

void GachaExecutor::SendGachaPlayData(const GachaInfo& gacha_info, int32_t popupid) {
  proto::GachaPlay2SendData request{
      .gachaid = gacha_info.gachaid, .pay_type = gacha_info.pay_type, .popupid = popupid};
  // The same test that gives the confirmation its chosen-prize layout, so the prizes sent are read
  // from the list that the player saw there.
  if (gacha_info.user_select_max != 0) {
    for (const proto::GachaLineupInfo& chosen : LineupSl::_select_lineup())
      request.select_lineup_list.push_back(chosen.prize);
  }
  gachaMgr()->lastPlayGachaInfo = makePtr<GachaInfo>(gacha_info);
  // Added before the request goes out, so that the reply finds its handler.
  gachaMgr()->onGachaPlayFunc += bind(this, &GachaExecutor::OnGachaPlay);
  gachaMgr()->GachaPlaySend(std::move(request), static_cast<GACHA_TYPE>(gacha_info.gacha_type));
}

void GachaExecutor::OnGachaPlay(const proto::GachaPlay2ReceiveData& reply,
                                const proto::CommonReceiveData& cmndata) {
  if (openWindow) openWindow->Close();
  // On an error nothing in the reply is stored and onGachaReceiveFunc is not called; the dialog
  // takes the player home.
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  // The player, cards and items are brought up to date before onGachaReceiveFunc, so its listeners
  // already find the new state.
  gameMgr().setUserInfo(reply.user);
  cardMgr().addCardInfo(reply.cards);
  cardMgr().addCardStackInfo(reply.stack_cards);
  cardMgr().addSphrInfo(reply.sphrs);
  cardMgr().addBuddyInfo(reply.buddys);
  itemCache().AddItemCache(reply.gift_direct);
  itemCache().AddItemCache(reply.new_items);
  itemCache().UpdateItemCacheInfo(reply.item);
  std::vector<std::string> names;
  for (const proto::ResultRewardInfo& result : reply.rewards)
    std::ranges::move(GetAssetNames(result.reward), std::back_inserter(names));
  // One request for the assets of all rewards. The download is started and not waited for, so the
  // listeners below may run before it has ended.
  fileLoader().DownloadBundlesAsync(names, 0);
  onGachaReceiveFunc(reply);
}

void GachaExecutor::GachaOddsShowSend(const GachaInfo& gacha_info, int32_t popupid) {
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::getInstance();
  if (!gachas) return;
  // The confirmation stays open until the odds are there. No lineup leaves it as it is, one opens
  // the ratio window and two or more open the message window.
  gachas->GachaOddsShowSend(gacha_info.gachaid, popupid, bind(this, [this] {
                              const auto& odds = gachaMgr()->gachaOddData;
                              if (!odds || odds->lineup_infos.empty()) return;
                              if (odds->lineup_infos.size() > 1)
                                return OpenUnitRatioMessageWindow();
                              OpenUnitRatioWindow();
                            }));
}

void GachaExecutor::reopenConfirm() {
  // The layout and the handlers are set in openConfirm alone, so opening the window again is
  // enough to bring it back as it was.
  if (openWindow) openWindow->Open();
}

// An odds window that cannot be made gives the confirmation back, as closing one does: the player
// is never left with neither window and the menu button hidden.
template <class T, class Open>
void GachaExecutor::openOwnWindow(std::string_view name, Ref<T>& field, Open open) {
  // This is no cancel: onCancelGachaFunc is not called, since the player is to come back to the
  // draw.
  openWindow->Close();
  // The window is made at the first call and used again after that.
  if (field) return open(field);
  ScreenEffectMgr::Instance()->createWall();
  const auto made = [this, &field, open](Ref<SceneObject> obj) {
    // Taken down before any of the returns below, so a failed creation does not leave the wall up.
    ScreenEffectMgr::Instance()->clearCreateWall();
    if (!obj) return reopenConfirm();
    field = obj->getComponent<T>();
    // An object without the expected component is destroyed, and as the field stays empty, the
    // next call tries again.
    if (!field) {
      destroy(obj);
      return reopenConfirm();
    }
    open(field);
  };
  UIMgr::create2DAsync(name, Global::ANCHOR::C, Global::LAYER::N, bind(this, made), this);
}

void GachaExecutor::OpenUnitRatioWindow() {
  openOwnWindow("Gacha_WindowPercentage01", unitRatioWindow,
                [this](Ref<ui::gacha::GachaUnitRatioWindow> window) {
                  window->open(0);
                  window->close_callback += bind(this, &GachaExecutor::reopenConfirm);
                });
}

void GachaExecutor::OpenUnitRatioMessageWindow() {
  openOwnWindow("Gacha_WindowPercentage02", unitRatioMessageWindow,
                [this](Ref<ui::gacha::GachaUnitRatioWindow02> window) {
                  window->Open();
                  window->setMessage();
                  window->close_callback += bind(this, &GachaExecutor::reopenConfirm);
                });
}

// One answer, which the back key gives too: either way the menu button comes back and the owner
// hears that the draw was given up.
void GachaExecutor::OpenShortageCrystalWindow() {
  const Ref<ui::cmn::CmnWindow02> window = shortageCrystalErrorWindow;
  // With no window to close, nothing would report the cancel later, so it is done now.
  if (!window) return giveUpDraw();
  window->SetTitleText(StrTable::getString(StrTable::COMMON, 0, kNoticeText));
  window->SetBodyText(StrTable::convTag(StrTable::getString(StrTable::GACHA, kShortageTexts, 0)));
  window->SetRightButtonText(StrTable::getString(StrTable::COMMON, 0, kCancelText));
  window->SetActiveLeftButton(false);
  // The window is kept between draws, so the old handlers go first; otherwise a second shortage
  // would report its cancel twice.
  window->onRightButtonFunc.clear();
  window->onRightButtonFunc += bind(this, &GachaExecutor::OnCloseShortageCrystalErrorWindow);
  window->notifyBackFunc.clear();
  window->notifyBackFunc += bind(this, &GachaExecutor::OnCloseShortageCrystalErrorWindow);
  window->Open();
}

bool GachaExecutor::isShowingWindow() const {
  const auto shows = [](const auto& window) {
    // A window still closing counts as showing, and one not made yet does not.
    return window && (window->isOpen() || window->isClosing());
  };
  return shows(normalConfirmWindow) || shows(unitRatioWindow) || shows(unitRatioMessageWindow) ||
         shows(dravelPickupCheckWindow) || shows(shortageCrystalErrorWindow);
}

void GachaExecutor::OnCloseShortageCrystalErrorWindow() {
  showMenuBtn();
  shortageCrystalErrorWindow->Close();
  onCancelGachaFunc();
}

void GachaExecutor::giveUpDraw() {
  showMenuBtn();
  onCancelGachaFunc();
}

void GachaExecutor::showMenuBtn() {
  // Looked up at each use, since there may be no menu at the time; without one this step is
  // skipped.
  mainMenuBtn = menu::Menu::Instance();
  if (mainMenuBtn) mainMenuBtn->OpenMenuBtn();
}

void GachaExecutor::OnCloseConfirmWindow() {
  if (openWindow) openWindow->Close();
  onCancelGachaFunc();
}

void GachaExecutor::OnCloseConfirmWindowGachaDravel() {
  // The owner hears of the cancel first, and then the type pick comes back so that the player can
  // choose again.
  OnCloseConfirmWindow();
  if (dravelPickupCheckWindow) dravelPickupCheckWindow->OpenLater();
}
