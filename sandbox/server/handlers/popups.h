#pragma once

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

}  // namespace sandbox
