/*
 * Collects numbers in one pass, holding the open run in an optional until another character or the
 * end closes it.
 */
#include "fusion/result/text_processor.h"

namespace fusion {

std::vector<TextProcessor::ExtractInfo> TextProcessor::NumbersExtraction(
    std::string_view process_text) {
  std::vector<ExtractInfo> found;
  std::optional<ExtractInfo> run;
  for (int32_t i = 0; i < std::ssize(process_text); ++i) {
    const char c = process_text[static_cast<size_t>(i)];
    if (c >= '0' && c <= '9') {
      if (!run) run = ExtractInfo{.begin_index = i};
      run->extract_text += c;
    } else if (c == '.' && run) {
      // A stop cannot open a run: "up .5 to 12.5." gives "5" at 4 and "12.5." at 9.
      run->extract_text += c;
    } else if (run) {
      found.push_back(*std::exchange(run, std::nullopt));
    }
  }
  if (run) found.push_back(*run);
  return found;
}

}  // namespace fusion
