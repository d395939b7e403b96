#pragma once

#include "net/api/records/how_to_get.h"
#include "sandbox/server/call.h"

namespace sandbox {

// The pop-ups that the player has not seen yet. Each reply carries them all, in the order they
// were posted, until the client reports one as seen.
struct PopupBoard {
  int32_t last_id = 0;
  std::vector<proto::PopupInfo> waiting;
  FIELDS(last_id, waiting);
};

// Gives it the next id, and answers that id.
int32_t postPopup(Call& call, proto::PopupInfo popup);

// A draw or a purchase made from a pop-up answers it as a cancel would.
void popupUsed(Call& call, int32_t popupid);

// What a pop-up offers is told as it stands now, or not at all once it is gone.
std::optional<proto::GachaInfo> offeredGacha(Call& call, int32_t gachaid);
std::optional<proto::ItemShopLineupInfo> offeredLineup(Call& call, int32_t item_shop_lineupid);

// The summons whose prizes still hold the card, as hints of where to get it.
std::vector<proto::HowToGetCard> gachaWaysToGet(Call& call, int32_t cardid);

}  // namespace sandbox
