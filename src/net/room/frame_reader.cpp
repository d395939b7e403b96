#include "net/room/frame_reader.h"

namespace room {

std::optional<Frame> FrameReader::take(std::string_view line) {
  if (!m_error.empty()) return std::nullopt;
  if (!m_is_in_body) {
    if (!line.ends_with('{')) {
      m_error = fmt::format("A method line without \"{{\": \"{:.80}\"", line);
      return std::nullopt;
    }
    m_frame.method_name = std::string(line.substr(0, line.size() - 1));
    m_is_in_body = true;
    return std::nullopt;
  }
  if (line == "}") {
    m_is_in_body = false;
    return std::exchange(m_frame, {});
  }
  if (m_frame.csvdata.size() + line.size() >= kMaxFrameBytes) {
    m_error =
        fmt::format("The frame {} is longer than {} bytes", m_frame.method_name, kMaxFrameBytes);
    return std::nullopt;
  }
  m_frame.csvdata.append(line).push_back('\n');
  return std::nullopt;
}

void FrameReader::clear() {
  m_is_in_body = false;
  m_frame = {};
  m_error.clear();
}

std::string frameText(std::string_view method_name, std::string_view body) {
  std::string text = fmt::format("{}{{\n", method_name);
  if (!body.empty()) {
    text += body;
    if (!body.ends_with('\n')) text += '\n';
  }
  text += "}\n";
  return text;
}

}  // namespace room
