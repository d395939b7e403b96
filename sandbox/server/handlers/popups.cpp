#include "sandbox/server/handlers/popups.h"

namespace sandbox {

int32_t postPopup(Call& call, proto::PopupInfo popup) {
  PopupBoard& board = call.state<PopupBoard>();
  popup.popupid = ++board.last_id;
  board.waiting.push_back(std::move(popup));
  return board.last_id;
}

namespace {

// One that is no longer waiting has been reported before: that is no error.
void popupExec(Call& call, const proto::PopupExecSendData& request) {
  std::erase_if(call.state<PopupBoard>().waiting,
                [&](const proto::PopupInfo& popup) { return popup.popupid == request.popupid; });
}

void attachPopups(Call& call) { call.popups = call.state<PopupBoard>().waiting; }

const Handlers kHandlers(popupExec);
const Step kAttach(Step::When::AfterRequest, attachPopups);

}  // namespace
}  // namespace sandbox
