/*
 * Turns messages into lines for the pipe and back, escaping tabs, newlines and backslashes inside
 * arguments so that a raw newline marks the end of a message.
 */
#include "engine/web/browser_message.h"

namespace engine {

std::optional<BrowserMessage> BrowserMessage::take(std::string& received) {
  const size_t end = received.find('\n');
  // An unfinished line stays in `received`, so the caller can append the rest and ask again.
  if (end == std::string::npos) return std::nullopt;

  BrowserMessage message("");
  std::string* field = &message.verb;
  for (size_t i = 0; i < end; ++i) {
    if (received[i] == '\t') {
      field = &message.arguments.emplace_back();
    } else if (received[i] == '\\' && i + 1 < end) {
      const char escaped = received[++i];
      *field += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    } else {
      *field += received[i];
    }
  }
  received.erase(0, end + 1);
  return message;
}

// The verb is written unescaped, so it must hold no tab, newline or backslash.
std::string BrowserMessage::line() const {
  std::string text = verb;
  for (const std::string& argument : arguments) {
    text += '\t';
    for (const char letter : argument) {
      switch (letter) {
        case '\n': text += "\\n"; break;
        case '\t': text += "\\t"; break;
        case '\\': text += "\\\\"; break;
        default: text += letter;
      }
    }
  }
  return text + '\n';
}

}  // namespace engine
