/*
 * Cuts an effect's name at its underscores to find its folders; an empty name gives an empty path.
 */
#include "fx/game/effect_path.h"

#include <charconv>

namespace {

constexpr size_t kPrefixLength = 3;

bool isInteger(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  return error == std::errc() && end == text.end();
}

}  // namespace

std::string effectTemplatePath(std::string_view asset_name) {
  if (asset_name.empty()) return {};
  std::vector<std::string_view> words;
  std::string_view rest = asset_name.substr(std::min(kPrefixLength, asset_name.size()));
  for (size_t end = rest.find('_'); end != std::string_view::npos; end = rest.find('_')) {
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  // What follows the last underscore is no folder: "ef_Btl_BurstCutin_02" leaves Btl and
  // BurstCutin with "02" as rest, so BurstCutin goes too.
  if (!words.empty() && isInteger(rest)) words.pop_back();

  std::string path(EFFECT_ASSETS_PATH);
  for (const std::string_view word : words) path.append(word).append("/");
  return path.append(asset_name);
}
