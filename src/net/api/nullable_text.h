#pragma once

#include <string>
#include <utility>

namespace proto {

// A text that the wire carries as null while it is empty, such as a name not given yet. Read
// back, null and "" are alike: both leave it empty.
class NullableText : public std::string {
 public:
  NullableText() = default;
  // Any text is taken as it stands, as a `std::string` takes it.
  NullableText(std::string text) : std::string(std::move(text)) {}
  NullableText(const char* text) : std::string(text) {}
  using std::string::operator=;
};

}  // namespace proto
