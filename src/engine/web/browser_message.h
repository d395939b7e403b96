#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game and its browser program say to each other: a line of a verb and its arguments, with
// tabs between them. Both programs compile this file, so it needs nothing else of the engine.
struct BrowserMessage {
  // The browser's end of the pipe.
  static constexpr int kDescriptor = 3;

  // To the browser.
  static constexpr std::string_view kAgent = "agent";  // user agent
  static constexpr std::string_view kPlace = "place";  // left, top, width, height, zoom
  static constexpr std::string_view kLoad = "load";    // address
  static constexpr std::string_view kShow = "show";
  static constexpr std::string_view kHide = "hide";
  static constexpr std::string_view kEvaluate = "evaluate";  // script
  // From the browser.
  static constexpr std::string_view kStarted = "started";    // address
  static constexpr std::string_view kFinished = "finished";  // address
  static constexpr std::string_view kFailed = "failed";      // address
  static constexpr std::string_view kMessage = "message";    // the sender's address, text
  // The back key, pressed while the page had the keyboard.
  static constexpr std::string_view kBack = "back";

  BrowserMessage(std::string_view verb, std::vector<std::string> arguments = {})
      : verb(verb), arguments(std::move(arguments)) {}

  // Takes the first whole line out of what has been received.
  static std::optional<BrowserMessage> take(std::string& received);
  std::string line() const;

  // Empty when it was not sent.
  std::string argument(size_t index) const {
    return index < arguments.size() ? arguments[index] : "";
  }
  bool operator==(const BrowserMessage&) const = default;

  std::string verb;
  std::vector<std::string> arguments;
};

}  // namespace engine
