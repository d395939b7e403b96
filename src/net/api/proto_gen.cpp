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

// A record without fields is sent as no text at all.
std::string requestText(PROTO_METHOD_DEF id, const void* record) {
  const Method::Side& request = methodOf(id).request;
  return request.type->fields().empty() ? "" : request.write(record);
}

}  // namespace

CommonReceiveData networkFailure(NetworkFailure kind) {
  return {.res_code = kNetworkFailure,
          .res_str = StrTable::format(StrTable::PROTO_ERR, 0, toInt(kind))};
}

ProtoGen::ProtoGen() = default;
ProtoGen::~ProtoGen() = default;

#define PROTO_BUILDER(id, CONSTANT, Name, ...)                                            \
  void ProtoGen::Name##Send(const Name##SendData& data) {                                 \
    SendCall(requestText(PROTO_METHOD_DEF::CONSTANT, &data), PROTO_METHOD_DEF::CONSTANT); \
  }
PROTO_METHODS(PROTO_BUILDER)

void ProtoGen::Receive(PROTO_METHOD_DEF id, std::string_view text) {
  // These two are lines of every reply. Asked for by themselves, each is the whole reply.
  if (id == PROTO_METHOD_DEF::COMMON) return onCommon(readLine<CommonReceiveData>(text));
  if (id == PROTO_METHOD_DEF::POPUP) {
    return onPopup(makePtr<PopupReceiveData>(readLine<PopupReceiveData>(text)), {});
  }

  const Method& method = methodOf(id);
  CommonReceiveData envelope = readLine<CommonReceiveData>(popLine(text));
  const std::string_view body = popLine(text);
  const std::string_view popup_line = popLine(text);

  const bool is_accepted = envelope.ok();
  const auto popups =
      makePtr<PopupReceiveData>(readLine<PopupReceiveData>(is_accepted ? popup_line : ""));
  const auto record = method.reply.type ? method.reply.read(is_accepted ? body : "") : nullptr;

  onCommon(envelope);
  if (is_accepted) onPopup(popups, envelope);
  if (is_accepted && record && body.empty()) envelope = networkFailure(NetworkFailure::Error);
  method.raiseHook(*this, record, envelope);
}

}  // namespace proto
