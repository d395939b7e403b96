#pragma once

#include "net/api/records/envelope.h"
#include "sandbox/server/realm.h"

// The texts of the server's answers. Neither function throws for a request that it dislikes.
namespace sandbox {

// A request to the login host; nothing when there is none of this name.
std::optional<std::string> answerLogin(Realm& realm, std::string_view name, std::string_view json);

// What a test may put in place of a handler's answer.
struct CannedReply {
  proto::CommonReceiveData envelope;
  std::string body;
  std::string popups;
};

// A request to the API: `body` is the session key followed by JSON.
std::string answerApi(Realm& realm, std::string_view name, std::string_view body,
                      const std::optional<CannedReply>& canned = {});

}  // namespace sandbox
