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
      run->extract_text += c;
    } else if (run) {
      found.push_back(*std::exchange(run, std::nullopt));
    }
  }
  if (run) found.push_back(*run);
  return found;
}

std::string ParamUpColorChange(const std::vector<TextProcessor::ExtractInfo>& old_list,
                               const std::vector<TextProcessor::ExtractInfo>& new_list,
                               std::string process_text) {
  // From the last to the first, so that the earlier places stay where they were.
  for (size_t i = std::min(old_list.size(), new_list.size()); i-- > 0;) {
    const TextProcessor::ExtractInfo& now = new_list[i];
    if (old_list[i].extract_text == now.extract_text) continue;
    const size_t begin = static_cast<size_t>(now.begin_index);
    if (begin + now.extract_text.size() > process_text.size()) continue;
    process_text.insert(begin + now.extract_text.size(), "[-]");
    process_text.insert(begin, "[00ff00]");
  }
  return process_text;
}

}  // namespace fusion
