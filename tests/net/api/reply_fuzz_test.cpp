/*
 * Feeds texts to the reply parsers and checks how they cope. One test fills each method's request
 * and reply record, writes it, reads the text back and writes it again, expecting the same text.
 * The other wraps filled replies in an envelope and pop-ups, damages them at random and sends
 * them, along with pure noise, through one shared parser object. A refusal by `JsonError` counts
 * as an answer there, while another exception escapes and fails the test.
 */
#include "net/api/methods.h"
#include "support/world_test.h"

namespace {

using namespace proto;

class Sink : public ProtoGen {
  int32_t SendCall(std::string, PROTO_METHOD_DEF, ProtoRecvFunc) override { return 0; }
};

// A parser may refuse the bytes with a `JsonError`, and do nothing worse.
bool accepts(const Method& method, std::string_view bytes) {
  static Sink sink;
  try {
    sink.Receive(method.id, bytes);
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

// Gives every list an element and every other field a value, down to the leaves.
void populate(const JsonType& type, void* value) {
  // A record recurses into its fields by offset, and a list is first refilled to one element. What
  // is neither of these nor text gets 1 in its first byte, with its other bytes left as made.
  if (type.fields) {
    for (const JsonField& field : type.fields()) {
      populate(*field.type, static_cast<std::byte*>(value) + field.offset);
    }
  } else if (type.refill) {
    populate(*type.element, type.refill(value, 1));
  } else if (type.kind == JsonType::Kind::Text) {
    *static_cast<std::string*>(value) = "é\n";
  } else {
    *static_cast<uint8_t*>(value) = 1;
  }
}

std::string fullText(const Method::Side& side) {
  if (!side.type) return "";
  const auto record = side.make();
  populate(*side.type, record.get());
  return side.write(record.get());
}

std::string mutate(std::string text) {
  static constexpr std::string_view kPieces[] = {"null", "[]", "{}",  "[[",          "\"",
                                                 "-",    ".5", "e99", "99999999999", ",",
                                                 ":",    "\n", "\\u", "\xff"};
  const auto below = [](size_t count) { return Random::range(0, static_cast<int32_t>(count)); };
  // Makes one to three edits, but stops once the text is empty, as there is no position left to
  // pick.
  for (int32_t edits = 1 + below(3); edits > 0 && !text.empty(); --edits) {
    const size_t at = below(text.size());
    switch (below(4)) {
      case 0: text[at] = static_cast<char>(below(256)); break;
      case 1: text.erase(at, below(40)); break;
      case 2: text.insert(at, kPieces[below(std::size(kPieces))]); break;
      default:
        // In place of a value, where the text is likely to stay JSON.
        if (const size_t one = text.find(":1", at); one != text.npos) {
          // `one + 1` steps over the colon, so `"idx":1` may become `"idx":null`.
          text.replace(one + 1, 1, kPieces[below(std::size(kPieces))]);
        }
    }
  }
  return text;
}

using ReplyFuzz = WorldTest;

TEST_F(ReplyFuzz, EveryRecordReadsBackWhatItWrote) {
  for (const Method& method : methods()) {
    for (const Method::Side& side : {method.request, method.reply}) {
      if (!side.type) continue;
      const std::string text = fullText(side);
      EXPECT_EQ(side.write(side.read(text).get()), text) << method.name;
    }
  }
}

// DRAVEL_FUZZ_ROUNDS makes it a long run, best under the sanitizers.
TEST_F(ReplyFuzz, DamagedAndRandomRepliesAreReadOrRefused) {
  const char* wanted = std::getenv("DRAVEL_FUZZ_ROUNDS");
  const int32_t rounds = wanted ? std::stoi(wanted) : 60;
  const std::string popups = fullText(methodOf(PROTO_METHOD_DEF::POPUP).reply);
  const std::string envelope =
      R"({"res_code":0,"notification":[{"pvp_reset":{"end_time":1}}],"missions":[{"state":1}]})";

  for (const Method& method : methods()) {
    const std::string body = fullText(method.reply);
    // The undamaged reply has to pass first, or the refusals below could come from a bad starting
    // text.
    ASSERT_TRUE(accepts(method, fmt::format("{}\n{}\n{}", envelope, body, popups))) << method.name;
    for (int32_t round = 0; round < rounds; ++round) {
      // Keeps the envelope whole so that the damage reaches the body's reader; the next call may
      // damage any of the three lines.
      accepts(method, fmt::format("{}\n{}", envelope, mutate(body)));
      accepts(method, mutate(fmt::format("{}\n{}\n{}", envelope, body, popups)));
      std::string noise(Random::range(0, 64), '\0');
      for (char& byte : noise) byte = static_cast<char>(Random::range(0, 256));
      accepts(method, noise);
    }
  }
}

}  // namespace
