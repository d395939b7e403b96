#include "net/api/proto_gen.h"

#include "net/api/core/popup.h"
#include "net/api/methods.h"
#include "shared/text/str_table.h"

namespace proto {
namespace {

std::string_view popLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return line;
}

template <class T>
T readLine(std::string_view line) {
  return line.empty() ? T() : fromJson<T>(line, JsonStyle::Loose);
}

// What tells an envelope from a body that came in its place.
struct EnvelopeCode {
  std::optional<int32_t> res_code;
  FIELDS(res_code);
};

// A reply without its envelope tells nothing, not even whether the request was carried out. A
// first line that says no `res_code` is a body that came in the envelope's place, and is as
// unreadable as a line that is no JSON object: its revision is nobody's. It is told as any other
// reply of the wrong shape is.
CommonReceiveData readEnvelope(std::string_view line) {
  if (line.empty()) return networkFailure(NetworkFailure::Error);
  if (!fromJson<EnvelopeCode>(line, JsonStyle::Loose).res_code) {
    throw JsonError("Unexpected JSON: res_code is missing from the reply's first line");
  }
  return fromJson<CommonReceiveData>(line, JsonStyle::Loose);
}

// A record without fields is sent as no text at all.
std::string requestText(PROTO_METHOD_DEF id, const void* record) {
  const Method::Side& request = methodOf(id).request;
  return request.type->fields().empty() ? "" : request.write(record);
}

// The solo raid's replies always carry their lists: without a body, "nothing" would empty the boss
// tabs or start a run without battles.
bool needsBody(PROTO_METHOD_DEF id) {
  using enum PROTO_METHOD_DEF;
  constexpr PROTO_METHOD_DEF kNeedBody[] = {
      TEAMBATTLESOLOSHOW,        TEAMBATTLESOLOPARTNERINFO,
      TEAMBATTLESOLOPARTNERSHOW, TEAMBATTLESOLOPARTNERRENTALDECK,
      TEAMBATTLESOLOSTART,       TEAMBATTLESOLOEND,
      TEAMBATTLESOLOCONTINUE};
  return std::ranges::find(kNeedBody, id) != std::end(kNeedBody);
}

// A reply type that declares no fields makes no record: its hook is given none.
bool makesRecord(const Method::Side& reply) { return reply.type && !reply.type->fields().empty(); }

bool readsEmpty(const Method::Side& reply) {
  try {
    reply.read("{}");
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

}  // namespace

CommonReceiveData networkFailure(NetworkFailure kind) {
  return {.res_code = kNetworkFailure,
          .res_str = StrTable::format(StrTable::PROTO_ERR, 0, toInt(kind))};
}

ProtoGen::ProtoGen() = default;
ProtoGen::~ProtoGen() = default;

// Each builder binds its own API's parser; the envelope's API is answered by its first line alone.
#define PROTO_OWN_PARSER_Envelope(CONSTANT, Name) \
  bind(this, [this](std::string_view text) { return Receive(PROTO_METHOD_DEF::CONSTANT, text); })
#define PROTO_OWN_PARSER_Bare(CONSTANT, Name) bind(this, &ProtoGen::Name##Receive)
#define PROTO_OWN_PARSER_Record PROTO_OWN_PARSER_Bare
#define PROTO_BUILDER(id, CONSTANT, Name, Reply, ...)                                           \
  int32_t ProtoGen::Name##Send(const Name##SendData& data) {                                    \
    return SendCall(requestText(PROTO_METHOD_DEF::CONSTANT, &data), PROTO_METHOD_DEF::CONSTANT, \
                    PROTO_OWN_PARSER_##Reply(CONSTANT, Name));                                  \
  }
PROTO_METHODS(PROTO_BUILDER)
#undef PROTO_BUILDER

#define PROTO_PARSER_DEFINITION_Envelope(CONSTANT, Name)
#define PROTO_PARSER_DEFINITION_Bare(CONSTANT, Name)          \
  int32_t ProtoGen::Name##Receive(std::string_view jsonstr) { \
    return Receive(PROTO_METHOD_DEF::CONSTANT, jsonstr);      \
  }
#define PROTO_PARSER_DEFINITION_Record PROTO_PARSER_DEFINITION_Bare
#define PROTO_PARSER(id, CONSTANT, Name, Reply, ...) PROTO_PARSER_DEFINITION_##Reply(CONSTANT, Name)
PROTO_METHODS(PROTO_PARSER)
#undef PROTO_PARSER

namespace {

using Parser = int32_t (ProtoGen::*)(std::string_view);
using Parsers = std::array<Parser, size_t(PROTO_METHOD_DEF::sizeof_PROTO_METHOD_DEF)>;

// The envelope's API has no parser of this shape: its reply is read by `CommonReceive`.
#define PROTO_PARSER_ENTRY_Envelope(id, Name)
#define PROTO_PARSER_ENTRY_Bare(id, Name) parsers[id] = &ProtoGen::Name##Receive;
#define PROTO_PARSER_ENTRY_Record PROTO_PARSER_ENTRY_Bare
#define PROTO_PARSER_ENTRY(id, CONSTANT, Name, Reply, ...) PROTO_PARSER_ENTRY_##Reply(id, Name)
constexpr Parsers makeParsers() {
  Parsers parsers{};
  PROTO_METHODS(PROTO_PARSER_ENTRY)
  return parsers;
}
#undef PROTO_PARSER_ENTRY

constexpr Parsers kParsers = makeParsers();

}  // namespace

int32_t ProtoGen::CommonReceive(std::string_view text) {
  CommonReceiveData envelope;
  return CommonReceive(text, envelope);
}

int32_t ProtoGen::CommonReceive(std::string_view text, CommonReceiveData& envelope) {
  envelope = readEnvelope(popLine(text));
  return onCommon(envelope);
}

ProtoGen::ProtoRecvFunc ProtoGen::getFuncPtr(PROTO_METHOD_DEF id) {
  const auto index = static_cast<size_t>(id);
  if (index >= PROTO_METHOD_NAME.size() || PROTO_METHOD_NAME[index].empty()) return nullptr;
  const Parser parser = kParsers.at(index);
  // The envelope's API is answered by its first line alone.
  if (!parser) return bind(this, [this, id](std::string_view text) { return Receive(id, text); });
  return bind(this, [this, parser](std::string_view text) { return (this->*parser)(text); });
}

int32_t ProtoGen::Receive(PROTO_METHOD_DEF id, std::string_view text) {
  m_answered_id = id;
  // These two are lines of every reply. Asked for by themselves, each is the whole reply.
  if (id == PROTO_METHOD_DEF::COMMON) return CommonReceive(text);
  if (id == PROTO_METHOD_DEF::POPUP) {
    onPopup(makePtr<PopupReceiveData>(readLine<PopupReceiveData>(text)), {});
    return kHookResult;
  }

  const Method& method = methodOf(id);
  const std::string_view envelope_line = popLine(text);
  const std::string_view body = popLine(text);
  const std::string_view popup_line = popLine(text);

  // The envelope takes effect even when a later line cannot be read: an update or a server error
  // is shown in place of the failure that the body would raise.
  CommonReceiveData envelope;
  const bool is_accepted = CommonReceive(envelope_line, envelope) >= 0 && envelope.ok();
  if (is_accepted)
    onPopup(makePtr<PopupReceiveData>(readLine<PopupReceiveData>(popup_line)), envelope);

  const std::shared_ptr<void> record =
      makesRecord(method.reply) ? method.reply.read(is_accepted ? body : "") : nullptr;
  // Without a body, a record whose members must be present would be adopted blank; a record of
  // optional members is the server's "nothing".
  if (is_accepted && record && body.empty() && (needsBody(id) || !readsEmpty(method.reply))) {
    envelope = networkFailure(NetworkFailure::Error);
  }
  method.raiseHook(*this, record, envelope);
  return kHookResult;
}

}  // namespace proto
