#pragma once

namespace fusion {

// Finds the numbers of a skill's explanation, so that the ones a new level changed can be marked.
class TextProcessor {
 public:
  struct ExtractInfo {
    int32_t begin_index = 0;
    std::string extract_text;
    bool operator==(const ExtractInfo&) const = default;
  };

  // Runs of digits, with any full stops inside or after them, in text order.
  static std::vector<ExtractInfo> NumbersExtraction(std::string_view process_text);
};

}  // namespace fusion
