/*
 * Sells extra capacity through one confirmation window that is loaded on first use. Until the
 * window arrives, Open only notes the wanted extension, and adopt opens with it later. While the
 * window is shown, m_extension tells which purchase the centre button confirms, and None means
 * that nothing is waiting or shown. The purchase itself goes out through CoinCache.
 */
#include "shop/itemshop/extended_purchase_executor.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "shared/text/str_table.h"
#include "shop/coin_cache.h"
#include "shop/windows/buy_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::cmn {

namespace {

const Color kEnoughColor{1, 1, 1, 1};
const Color kShortColor{216 / 255.0f, 36 / 255.0f, 36 / 255.0f, 1};

std::string shopText(int32_t sub, int32_t id) { return StrTable::format(StrTable::SHOP, sub, id); }

}  // namespace

// Joins each extension to its purchase type, its group of shop texts and the player's present
// capacity. None has no offer, which is how Open and OnCenterButton turn it away.
std::optional<ExtendedPurchaseExecutor::Offer> ExtendedPurchaseExecutor::offerOf(
    Extension extension) {
  const proto::UserInfo& user = *gameMgr().user_info();
  switch (extension) {
    case Extension::Card: return Offer{COIN_USE_TYPE::CARD_MAX_EXTEND, 60, user.card_max};
    case Extension::Friend: return Offer{COIN_USE_TYPE::FRIEND_MAX_EXTEND, 61, user.friend_max};
    case Extension::Warehouse:
      return Offer{COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND, 64, user.card_container_max};
    default: return std::nullopt;
  }
}

bool ExtendedPurchaseExecutor::Initialize() {
  // The flag is set before loading starts, so further calls neither load a second window nor add
  // Release a second time.
  if (std::exchange(m_init, true)) return true;
  UIMgr::create2DAsync("Cmn_WindowBuy02", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &ExtendedPurchaseExecutor::adopt), this);
  scene::SimpleSceneMgr::rendition_s_start_callback +=
      bind(this, &ExtendedPurchaseExecutor::Release);
  return true;
}

void ExtendedPurchaseExecutor::adopt(Ref<SceneObject> object) {
  if (!object) return;
  m_buy_window = object->getComponent<CmnWindowBuy2>();
  if (!m_buy_window) return;
  m_buy_window->onCenterButtonFunc += bind(this, &ExtendedPurchaseExecutor::OnCenterButton);
  m_buy_window->onCloseButtonFunc += bind(this, &ExtendedPurchaseExecutor::OnCloseButton);
  // Has to come before Open, which refuses while the window is active.
  object->setActive(false);
  // The waiting extension is cleared first; Open sets it again only if the offer is really shown.
  if (m_extension != Extension::None) Open(std::exchange(m_extension, Extension::None));
}

bool ExtendedPurchaseExecutor::Open(Extension extension) {
  Initialize();
  if (!m_buy_window) {
    // A later request replaces the waiting one, so only the last is opened. True here means
    // accepted, not yet shown.
    m_extension = extension;
    return true;
  }
  const auto offer = offerOf(extension);
  if (!offer || m_buy_window->object()->activeSelf()) return false;
  if (CoinUses::isAtLimit(offer->use, *gameMgr().user_info())) {
    DialogMgr::Instance()->openErrorDialogDefault(shopText(400, 0), ERROR_DIALOG_CB::CLOSE);
    return false;
  }
  const CoinUses::Use& use = *CoinUses::find(offer->use);
  m_buy_window->SetTitleText(shopText(offer->text_sub, 0));
  const std::string price =
      StrTable::format(StrTable::SHOP, offer->text_sub, 1, use.price, use.amount);
  // Shows the capacity before and after: 100 with a step of 5 gives 100 and 105.
  const std::string capacity = StrTable::format(StrTable::SHOP, offer->text_sub, 2, offer->capacity,
                                                offer->capacity + use.amount);
  m_buy_window->SetBodyText(StrTable::format(StrTable::SHOP, 62, 0, price, capacity));
  const int32_t coins = gameMgr().coin();
  // True when the player has too few coins: 99 against a price of 100 is short, exactly 100 is
  // enough.
  m_coin = coins < use.price;
  if (m_coin) {
    m_buy_window->SetInfoText(shopText(62, 3), kShortColor);
  } else {
    m_buy_window->SetInfoText(StrTable::format(StrTable::SHOP, 62, 1, coins), kEnoughColor);
  }
  // When the coins are short the button only closes the window, so it gets a common text instead
  // of the purchase text.
  m_buy_window->SetCenterButtonText(m_coin ? StrTable::format(StrTable::COMMON, 0, 12)
                                           : shopText(62, 2));
  m_extension = extension;
  m_buy_window->Open();
  return true;
}

void ExtendedPurchaseExecutor::OnCenterButton() {
  // Read before OnCloseButton, which resets m_extension to None.
  const auto offer = offerOf(m_extension);
  if (!m_coin && offer) CoinCache::Instance()->CoinUseSend(offer->use);
  OnCloseButton();
}

void ExtendedPurchaseExecutor::OnCloseButton() {
  m_extension = Extension::None;
  if (m_buy_window) m_buy_window->Close();
}

void ExtendedPurchaseExecutor::Release() {
  // The window is an object apart from this singleton, so it has to be destroyed before delete_
  // ends the executor.
  if (m_buy_window) destroy(m_buy_window->object());
  scene::SimpleSceneMgr::rendition_s_start_callback.removeAll(this);
  delete_();
}

}  // namespace ui::cmn
