#pragma once

#include "net/api/core/login.h"
#include "net/api/proto_gen.h"
#include "net/api/records/user.h"
#include "shared/error_dialog_cb.h"
#include "shared/singleton/singleton.h"

// What the network layer needs from the rest of the game. The application connects these.
class NetHost : public TSingleton<NetHost> {
 public:
  Event<const std::string&, ERROR_DIALOG_CB> openErrorDialog;
  Event<> connectWall;
  Event<> clearConnectWall;
  // A request has failed. True when the open web view reports that, in place of a dialog.
  Multicast<bool(std::optional<PROTO_METHOD_DEF>)> notifyHttpError;

  Callback<std::string()> advertising_id;
  Callback<bool()> tracking_enabled;
  // Raised for refusals too.
  Event<const proto::LoginRecv&> loginReceived;
  // The server's set of shown tutorials, after each successful `Connect`.
  Event<uint32_t> tutorialFlagReceived;

  // Whether the current scene or this API is exempt from the update check.
  Callback<bool(PROTO_METHOD_DEF)> ignoresUpdate;
  // The data revision of the session; -1 until it is known.
  Callback<int32_t()> revision = [] { return -1; };
  // The application or its data is out of date. The dialog that says so has been opened.
  Event<> updateRequired;
  Event<> deleteSaveData;
  Event<const std::vector<proto::MissionInfo>&> missionsProgressed;
  // The reply's own record, which the session keeps.
  Event<const Ptr<proto::HomeNotificationInfo>&> notificationReceived;

  // A reply has brought a new record of the logged-in user.
  Event<const Ptr<proto::UserInfo>&> userReceived;
};
