#pragma once

#include "net/proto_mgr.h"

namespace proto_cl {

// A reply with its envelope. A failed one has a blank record: test `ok()` before using it.
template <class Data>
struct Answer {
  Ptr<Data> data;
  proto::CommonReceiveData cmndata;

  bool ok() const { return cmndata.ok(); }
};

// The next reply that a hook hands out, from the moment this is made; or a network failure when the
// transport gives up its requests before that reply comes.
//
//   api().HomeShowSend({});
//   const auto answer = co_await reply(api().onHomeShow);
//   if (!answer.ok()) co_return;
template <class Data>
class AwaitReply {
  // Owns the handlers, so that they end with the last copy of the wait.
  struct State : Object {
    std::optional<Answer<Data>> answer;
  };

 public:
  explicit AwaitReply(proto::RecordHook<Data>& hook) : m_state(std::make_shared<State>()) {
    State* state = m_state.get();
    hook += bind(state, [state](const Ptr<Data>& data, const proto::CommonReceiveData& cmndata) {
      if (!state->answer) state->answer = Answer<Data>{data, cmndata};
    });
    HttpMgr::Instance()->requests_given_up += bind(state, [state] {
      if (!state->answer) {
        state->answer =
            Answer<Data>{makePtr<Data>(), proto::networkFailure(proto::NetworkFailure::Error)};
      }
    });
  }

  bool isDone() const { return m_state->answer.has_value(); }
  Answer<Data> result() const { return *m_state->answer; }

 private:
  std::shared_ptr<State> m_state;
};

template <class Data>
AwaitReply<Data> reply(proto::RecordHook<Data>& hook) {
  return AwaitReply<Data>(hook);
}

// A refusal whose follow-up is the title or home has its dialog open already, from the dispatcher:
// a screen that said why as well would show a second one. Any other refusal is the asker's to tell.
inline constexpr int32_t kErrActionToTitle = 1;
inline constexpr int32_t kErrActionToHome = 2;

inline bool isErrorShown(const proto::CommonReceiveData& cmndata) {
  return !cmndata.ok() && (cmndata.res_err_action == kErrActionToTitle ||
                           cmndata.res_err_action == kErrActionToHome);
}

// The answer to a request that the transport has given up: its own dialog, which returns to the
// title, has told the player already.
inline proto::CommonReceiveData givenUpFailure() {
  proto::CommonReceiveData cmndata = proto::networkFailure(proto::NetworkFailure::Error);
  cmndata.res_err_action = kErrActionToTitle;
  return cmndata;
}

}  // namespace proto_cl

using proto_cl::givenUpFailure;
using proto_cl::isErrorShown;
using proto_cl::reply;
