#pragma once

#include "engine/prelude.h"
#include "net/api/method_table.h"
#include "net/api/records/envelope.h"

#define PROTO_CONSTANT(id, CONSTANT, ...) CONSTANT = id,
enum class PROTO_METHOD_DEF : int32_t { PROTO_METHODS(PROTO_CONSTANT) sizeof_PROTO_METHOD_DEF };
#undef PROTO_CONSTANT

namespace proto {

#define PROTO_DECLARE(id, CONSTANT, Name, ...) \
  struct Name##SendData;                       \
  struct Name##ReceiveData;
PROTO_METHODS(PROTO_DECLARE)
#undef PROTO_DECLARE

enum class NetworkFailure { Error, TimeOut };

// The envelope that stands in when no usable reply came.
CommonReceiveData networkFailure(NetworkFailure kind);

// Hooks run for failed replies too, with a blank record: test `cmndata.ok()` before using it.
template <class Data>
struct RecordHook : Event<const Ptr<Data>&, const CommonReceiveData&> {
  // For a step that must follow every other handler.
  Event<const Ptr<Data>&, const CommonReceiveData&> afterwards;
};
template <class>
using BareHook = Event<const CommonReceiveData&>;

// The envelope's own API has no hook of its own: every reply's envelope goes to `onCommon`.
#define PROTO_HOOK_Envelope(Name)
#define PROTO_HOOK_Bare(Name) BareHook<Name##ReceiveData> on##Name;
#define PROTO_HOOK_Record(Name) RecordHook<Name##ReceiveData> on##Name;

// Each API's parser takes the reply text that follows the session key and answers what its hook
// answers; the envelope's own is `CommonReceive`.
#define PROTO_PARSER_Envelope(Name)
#define PROTO_PARSER_Bare(Name) int32_t Name##Receive(std::string_view jsonstr);
#define PROTO_PARSER_Record(Name) int32_t Name##Receive(std::string_view jsonstr);

// The wire name of each method id, the last part of its request's address; empty for an id that no
// API has.
using MethodNames = std::array<std::string_view, size_t(PROTO_METHOD_DEF::sizeof_PROTO_METHOD_DEF)>;
consteval MethodNames methodNames() {
  MethodNames names{};
#define PROTO_NAME(id, CONSTANT, Name, ...) names[id] = #Name;
  PROTO_METHODS(PROTO_NAME)
#undef PROTO_NAME
  return names;
}

// A builder, a parser and a hook for each row of the method table. `HomeShowSend(record)` sends,
// `HomeShowReceive` reads the reply, and `onHomeShow` is raised with it.
class ProtoGen : public Object {
 public:
  // Takes the reply text that follows the session key, and answers what the parser answers.
  using ProtoRecvFunc = Callback<int32_t(std::string_view)>;
  static constexpr MethodNames PROTO_METHOD_NAME = methodNames();
  static constexpr int32_t kSendRefused = 2;
  // What every reply hook answers once it has run.
  static constexpr int32_t kHookResult = 0;

#define PROTO_MEMBERS(id, CONSTANT, Name, Reply, ...) \
  int32_t Name##Send(const Name##SendData& data);     \
  PROTO_PARSER_##Reply(Name) PROTO_HOOK_##Reply(Name)
  PROTO_METHODS(PROTO_MEMBERS)
#undef PROTO_MEMBERS

  ProtoGen();
  ~ProtoGen() override;

  // Parses what follows the session key line by line, raising `onCommon` once the envelope is read,
  // `onPopup` (unless the envelope reports an error) and then the API's own hook. A line that
  // cannot be read throws `JsonError`, and what follows it is not raised. Answers what the hook
  // answers, `kHookResult`; the envelope's own API answers what `CommonReceive` does.
  int32_t Receive(PROTO_METHOD_DEF id, std::string_view text);

  // Reads a reply's first line and answers what `onCommon` answers for it. A line without
  // `res_code` throws `JsonError`; an empty one is a network failure.
  int32_t CommonReceive(std::string_view text);

  // The parser of `id`, bound to this dispatcher; none for an id that no API has.
  ProtoRecvFunc getFuncPtr(PROTO_METHOD_DEF id);

 protected:
  // Applies an envelope before the rest of its reply is read: 0 or more lets the API's own record
  // be read, as long as the envelope reports success. The base applies nothing.
  virtual int32_t onCommon(const CommonReceiveData& /*data*/) { return 0; }

  // The API of the reply being read, which need not be the request last sent.
  PROTO_METHOD_DEF answeredId() const { return m_answered_id; }

  // Where every builder ends, handing over its text and its own API's parser, and what it answers:
  // 0 once the request is on its way, `kSendRefused` for an id that no API has. The base sends
  // nothing.
  virtual int32_t SendCall(std::string /*jsonstr*/, PROTO_METHOD_DEF /*id*/,
                           ProtoRecvFunc /*func*/) {
    return 0;
  }

 private:
  int32_t CommonReceive(std::string_view text, CommonReceiveData& envelope);

  PROTO_METHOD_DEF m_answered_id = PROTO_METHOD_DEF::COMMON;
};

}  // namespace proto
