/*
 * Feeds text to a frame reader line by line and checks which lines complete a frame, what body
 * that frame carries, and what an error or a clear leaves behind. A shared helper turns the
 * completed frames into text, so that one comparison covers names, bodies and order together.
 */
#include "net/room/frame_reader.h"

namespace {

using room::Frame;
using room::FrameReader;

// The frames that the lines make, as "Name:body".
std::vector<std::string> framesOf(FrameReader& reader,
                                  std::initializer_list<std::string_view> lines) {
  std::vector<std::string> frames;
  for (const std::string_view line : lines) {
    // Null covers an opening line, a body line and a refused line alike; only error() tells the
    // refusal apart.
    if (const Frame* frame = reader.take(line)) {
      frames.push_back(frame->method_name + ":" + frame->csvdata);
    }
  }
  return frames;
}

TEST(FrameReader, EachFrameHoldsOnlyItsOwnBody) {
  FrameReader reader;
  EXPECT_EQ(
      framesOf(reader, {"ApiTurnPhase{", "3,1,0", "12,5,1", "}", "Pong{", "}", "MemberChat{",
                        "3,1204", "}"}),
      (std::vector<std::string>{"ApiTurnPhase:3,1,0\n12,5,1\n", "Pong:", "MemberChat:3,1204\n"}));
  EXPECT_EQ(reader.error(), "");
}

TEST(FrameReader, ALongBodyIsReadWholeAndTheNextStartsEmpty) {
  FrameReader reader;
  const std::string line(FrameReader::kKeptBytes, '7');
  std::vector<std::string_view> lines{"ApiGameStart{"};
  for (int i = 0; i < 3; ++i) lines.push_back(line);
  for (const std::string_view each : lines) EXPECT_EQ(reader.take(each), nullptr);
  const Frame* frame = reader.take("}");
  ASSERT_NE(frame, nullptr);
  // The body keeps a line feed after each line, hence the extra byte for each of the three.
  EXPECT_EQ(frame->csvdata.size(), 3 * (line.size() + 1));
  EXPECT_EQ(framesOf(reader, {"RoomDelete{", "}"}), std::vector<std::string>{"RoomDelete:"});
}

TEST(FrameReader, StopsAtALineThatBreaksTheProtocolAndStartsAfreshWhenCleared) {
  FrameReader reader;
  EXPECT_EQ(framesOf(reader, {"MemberChat{", "3,1204"}), std::vector<std::string>{});
  reader.clear();
  // The clear dropped the open MemberChat, so "3,1204" now stands where a method line belongs. The
  // well-formed Pong behind it yields nothing until the next clear.
  EXPECT_EQ(framesOf(reader, {"3,1204", "Pong{", "}"}), std::vector<std::string>{});
  EXPECT_EQ(reader.error(), "A method line without \"{\": \"3,1204\"");
  reader.clear();
  EXPECT_EQ(framesOf(reader, {"Pong{", "}"}), std::vector<std::string>{"Pong:"});
}

}  // namespace
