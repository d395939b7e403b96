#include "net/api/core/home.h"

#include "sandbox/server/call.h"

namespace sandbox {
namespace {

using namespace proto;

void homeShow(Call& call, const HomeShowSendData&, HomeShowReceiveData& reply) {
  reply.user = call.user();
  reply.server_time = call.now;
}

const Handlers kHandlers(homeShow);

}  // namespace
}  // namespace sandbox
