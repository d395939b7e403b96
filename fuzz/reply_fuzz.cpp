#include "fuzz_target.h"
#include "net/api/methods.h"
#include "shared/text/str_table.h"

// A reply without its body asks for the text of a network failure. No table is loaded here.
std::string StrTable::getString(TextGroup, int32_t, int32_t) { return {}; }
std::string StrTable::convTag(std::string_view fmt) { return std::string(fmt); }

namespace {

class Sink : public proto::ProtoGen {
  void SendCall(std::string, PROTO_METHOD_DEF) override {}
};

}  // namespace

// The first byte chooses the API, and the rest is what follows the session key in its reply.
void fuzz(std::string_view input) {
  if (input.empty()) return;
  static Sink sink;
  const auto methods = proto::methods();
  const proto::Method& method = methods[static_cast<uint8_t>(input.front()) % methods.size()];
  try {
    sink.Receive(method.id, input.substr(1));
  } catch (const JsonError&) {
    // The one way in which a reply may be refused.
  }
}
