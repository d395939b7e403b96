#pragma once

#include "engine/core/callback.h"

namespace engine {

// The platform's own questions and notices: drawn over everything, and outlasting scene changes.
class NativeDialog {
 public:
  // True for the deciding button.
  using Answer = Callback<void(bool decided)>;

  static void setCaptions(std::string decide, std::string cancel, std::string close);

  // Both return an id for `dismiss`.
  static int32_t ask(std::string_view message, Answer answer);
  static int32_t notify(std::string_view title, std::string_view message, Answer answer = {});
  // Closes it unanswered. Harmless when it is gone.
  static void dismiss(int32_t id);
};

}  // namespace engine
