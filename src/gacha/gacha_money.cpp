/*
 * Writes balances from the user record and the ticket count from the item cache into three labels,
 * each time a game manager callback fires or UpdateDisp is called.
 */
#include "gacha/gacha_money.h"

#include "app/session/game_mgr.h"
#include "shop/items/item_cache.h"

REGISTER_COMPONENT(GachaMoneyDispUpdater);

void GachaMoneyDispUpdater::onCreate() {
  OZMComponent::onCreate();
  gameMgr().onUserInfoReceiveCallback += bind(this, &GachaMoneyDispUpdater::OnUpdateUserInfo);
  gameMgr().onUserInfoCoinReceiveCallback += bind(this, &GachaMoneyDispUpdater::OnUpdateUserInfo);
}

void GachaMoneyDispUpdater::onDestroyed() {
  // The game manager may be gone first, and then there is nothing left to unsubscribe from.
  if (GameMgr::getInstance()) {
    gameMgr().onUserInfoReceiveCallback.removeAll(this);
    gameMgr().onUserInfoCoinReceiveCallback.removeAll(this);
  }
  OZMComponent::onDestroyed();
}

void GachaMoneyDispUpdater::UpdateDisp() {
  if (const Ptr<proto::UserInfo>& user = gameMgr().user_info()) UpdateMoneyDisplay(*user);
}

void GachaMoneyDispUpdater::UpdateMoneyDisplay(const proto::UserInfo& user_info) {
  bondsNumLabel->set_text(std::to_string(user_info.fp));
  // Two balances show as one sum: 300 and 50 read "350".
  crystalNumLabel->set_text(std::to_string(user_info.coin + user_info.coin_free));
  const int32_t tickets =
      ItemCache::getInstance() ? itemCache().GetHaveItemNumFromID(TicketItemID) : 0;
  ticketNumLabel->set_text(std::to_string(tickets));
}
