#pragma once

#include "net/api/core/home.h"
#include "sandbox/server/call.h"

namespace sandbox {

// The running event, for the home screen's way to its page.
void addHomeEvent(Call& call, proto::HomeShowReceiveData& reply);

}  // namespace sandbox
