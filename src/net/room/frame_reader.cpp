/*
 * Rebuilds frames from single lines and formats them for sending; after an error, lines are
 * ignored until `clear`.
 */
#include "net/room/frame_reader.h"

namespace room {

const Frame* FrameReader::take(std::string_view line) {
  if (!m_error.empty()) return nullptr;
  if (!m_is_in_body) {
    if (!line.ends_with('{')) {
      m_error = fmt::format("A method line without \"{{\": \"{:.80}\"", line);
      return nullptr;
    }
    m_frame.method_name.assign(line.data(), line.size() - 1);
    // `clear` would keep the capacity, so an outgrown body is replaced to release its memory.
    if (m_frame.csvdata.capacity() > kKeptBytes) {
      m_frame.csvdata = std::string();
    } else {
      m_frame.csvdata.clear();
    }
    m_is_in_body = true;
    return nullptr;
  }
  if (line == "}") {
    m_is_in_body = false;
    return &m_frame;
  }
  // `>=` leaves room for the feed: at 4194300 bytes a 3-byte line just fits, and a 4-byte one
  // fails.
  if (m_frame.csvdata.size() + line.size() >= kMaxFrameBytes) {
    m_error =
        fmt::format("The frame {} is longer than {} bytes", m_frame.method_name, kMaxFrameBytes);
    return nullptr;
  }
  m_frame.csvdata.append(line).push_back('\n');
  return nullptr;
}

void FrameReader::clear() {
  m_is_in_body = false;
  m_frame.method_name.clear();
  m_frame.csvdata.clear();
  m_error.clear();
}

std::string frameText(std::string_view method_name, std::string_view body) {
  std::string text = fmt::format("{}{{\n", method_name);
  if (!body.empty()) {
    text += body;
    // Without this feed, "}" would join the last body line and never end the frame.
    if (!body.ends_with('\n')) text += '\n';
  }
  text += "}\n";
  return text;
}

}  // namespace room
