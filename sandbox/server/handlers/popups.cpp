#include "sandbox/server/handlers/popups.h"

#include "sandbox/server/handlers/presents.h"

namespace sandbox {

int32_t postPopup(Call& call, proto::PopupInfo popup) {
  PopupBoard& board = call.state<PopupBoard>();
  popup.popupid = ++board.last_id;
  board.waiting.push_back(std::move(popup));
  return board.last_id;
}

void popupUsed(Call& call, int32_t popupid) {
  if (popupid == 0) return;
  std::erase_if(call.state<PopupBoard>().waiting,
                [&](const proto::PopupInfo& popup) { return popup.popupid == popupid; });
}

namespace {

// Each offer anew, so that a price, a play count or a stock is never an old one; an offer that is
// no longer there takes its pop-up with it.
bool refreshOffers(Call& call, proto::PopupInfo& popup) {
  for (proto::GachaInfo& gacha : popup.gacha) {
    std::optional<proto::GachaInfo> now = offeredGacha(call, gacha.gachaid);
    if (!now) return false;
    gacha = std::move(*now);
  }
  for (proto::ItemShopLineupInfo& entry : popup.item_lineup) {
    std::optional<proto::ItemShopLineupInfo> now = offeredLineup(call, entry.item_shop_lineupid);
    if (!now) return false;
    entry = std::move(*now);
  }
  return true;
}

// One that is no longer waiting has been reported before: that is no error.
void popupExec(Call& call, const proto::PopupExecSendData& request) {
  popupUsed(call, request.popupid);
}

void attachPopups(Call& call) {
  std::vector<proto::PopupInfo>& waiting = call.state<PopupBoard>().waiting;
  std::erase_if(waiting, [&](proto::PopupInfo& popup) { return !refreshOffers(call, popup); });
  call.popups = waiting;
}

void postWelcome(Call& call) {
  if (!call.realm.posts_notices) return;
  postPopup(call, {.popup_type = POPUP_TYPE::INFOMATION,
                   .banner_url = call.realm.urlOf("banners/welcome.png"),
                   .title_text = "Welcome to the Citadel",
                   .body_text = "The gates are open and the garrison awaits your orders.<br>"
                                "Look in on the news now and then: the heralds post there."});
  postPopup(call, {.popup_type = POPUP_TYPE::PRESENT,
                   .title_text = "Gifts for a New Commander",
                   .body_text = "The treasury has sent you crystals and supplies.<br>"
                                "They wait for you in the present box.",
                   .item_icon = {welcomeCrystals()}});
}

const Handlers kHandlers(popupExec);
const Step kAttach(Step::When::AfterRequest, attachPopups);
const Step kWelcome(Step::When::UserCreated, postWelcome);

}  // namespace
}  // namespace sandbox
