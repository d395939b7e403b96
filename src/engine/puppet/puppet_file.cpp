#include "engine/puppet/puppet_file.h"

#include <charconv>

namespace engine::puppet_file {

Element parse(std::string_view text, std::string_view path, std::string_view rootTag) {
  Element root = Element::parse(text, path);
  if (root.tag != rootTag) fail("{}: <{}> was expected, not <{}>", path, rootTag, root.tag);
  return root;
}

float toNumber(std::string_view text) {
  constexpr float kLargest = 1e5f;
  float value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  if (error != std::errc() || end != text.end() || !(std::abs(value) <= kLargest)) {
    fail("\"{}\" is no usable number", text);
  }
  return value;
}

float number(const Element& element, std::string_view name, float fallback) {
  const std::string* text = element.find(name);
  return text ? toNumber(*text) : fallback;
}

std::vector<float> numbers(const Element& element, std::string_view name, size_t count) {
  std::vector<float> values;
  for (const std::string& word : wordsOf(element.require(name))) values.push_back(toNumber(word));
  if (count != 0 && values.size() != count) fail("{} needs {} numbers", name, count);
  return values;
}

void requireRising(std::span<const float> stops) {
  if (stops.empty()) fail("there are no keys");
  if (std::ranges::adjacent_find(stops, std::greater_equal()) != stops.end()) {
    fail("the keys do not rise");
  }
}

Span locate(std::span<const float> stops, float value) {
  const size_t next = std::ranges::upper_bound(stops, value) - stops.begin();
  if (next == 0) return {0, 0, 0};
  if (next == stops.size()) return {next - 1, next - 1, 0};
  return {next - 1, next, (value - stops[next - 1]) / (stops[next] - stops[next - 1])};
}

}  // namespace engine::puppet_file
