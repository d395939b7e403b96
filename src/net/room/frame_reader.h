#pragma once

#include "engine/prelude.h"

namespace room {

// One frame of the line protocol: "Name{", body lines, "}".
struct Frame {
  std::string method_name;
  std::string csvdata;  // the body lines, each with its line feed
};

// Puts frames together from the lines of a connection, which arrive in any pieces.
class FrameReader {
 public:
  // The room of a frame's body is kept for the next one, unless it has grown past this.
  static constexpr size_t kKeptBytes = 64 << 10;
  // A frame's body may hold the result commands of a whole battle step, but no more.
  static constexpr size_t kMaxFrameBytes = 4 << 20;

  // A whole frame once its "}" line has come, valid until the next line is taken; otherwise
  // none. A line that breaks the protocol sets `error`, after which nothing more is read.
  const Frame* take(std::string_view line);
  const std::string& error() const { return m_error; }
  void clear();

 private:
  bool m_is_in_body = false;
  Frame m_frame;
  std::string m_error;
};

// The bytes of a frame, as they are sent.
std::string frameText(std::string_view method_name, std::string_view body);

}  // namespace room
