/*
 * Reads the text of a curve into keys and reshapes them for the effect writer. The constructor
 * splits the text at the commas, parseKey reads each piece, and every key is then widened to the
 * same number of values and ranges, which the other methods rely on. asAngles and scale change the
 * curve in place, while linearized returns a new one.
 */
#include "packer/effects/curve.h"

#include <charconv>
#include <numbers>

#include "packer/xml.h"

namespace packer {
namespace {

using zorbe::EASING;

// An eased stretch becomes six straight ones, with five added keys.
constexpr int kStepsOfEasing = 6;

// The whole word must be a number, so "1.5x" and an empty word fail. `format` is the base of an
// integer.
template <class T, class... Format>
T parse(std::string_view text, Format... format) {
  T value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, format...);
  if (error != std::errc() || end != text.end()) fail("\"{}\" is no number", text);
  return value;
}

void addValue(Curve::Key& key, std::string_view word) {
  if (word.starts_with('#')) {
    const auto rgb = parse<uint32_t>(word.substr(1), 16);
    // "#ff8000" gives 1, 0.502 and 0, with ranges of 0.
    for (const int shift : {16, 8, 0}) key.values.push_back((rgb >> shift & 0xff) / 255.0f);
    key.ranges.resize(key.values.size());
    return;
  }
  const size_t tilde = word.find('~');
  key.values.push_back(parse<float>(word.substr(0, tilde)));
  key.ranges.push_back(tilde == word.npos ? 0 : parse<float>(word.substr(tilde + 1)));
}

Curve::Key parseKey(std::string_view text, float evenTime) {
  Curve::Key key{evenTime};
  const size_t colon = text.find(':');
  for (const std::string& word : words(colon == text.npos ? "" : text.substr(0, colon))) {
    if (word == "in") {
      key.easing = EASING::IN;
    } else if (word == "out") {
      key.easing = EASING::OUT;
    } else {
      key.time = parse<float>(word);
    }
  }
  // Without a colon, npos + 1 wraps round to 0 and the whole text is values.
  for (const std::string& word : words(text.substr(colon + 1))) addValue(key, word);
  return key;
}

// Halfway, `in` has covered 0.25 of the change and `out` 0.75. Time runs evenly, and the ranges
// stay those of `from`.
Curve::Key between(const Curve::Key& from, const Curve::Key& to, float share) {
  const float eased = to.easing == EASING::IN ? share * share : share * (2 - share);
  Curve::Key key{std::lerp(from.time, to.time, share), EASING::LINEAR, from.values, from.ranges};
  for (size_t i = 0; i < key.values.size(); ++i) {
    key.values[i] = std::lerp(from.values[i], to.values[i], eased);
  }
  return key;
}

}  // namespace

Curve::Curve(std::string_view text, size_t width, float missing) {
  // "0, 1, 0" has two gaps and so the times 0, 0.5 and 1. At least 1, so that a lone key lands on
  // 0 instead of dividing by zero.
  const auto gaps = static_cast<float>(std::max<ptrdiff_t>(std::ranges::count(text, ','), 1));
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(',', start), text.size());
    Key& key = keys.emplace_back(parseKey(text.substr(start, end - start), keys.size() / gaps));
    if (key.values.empty() || key.values.size() > width) {
      fail("\"{}\": a key has from 1 to {} numbers", text, width);
    }
    const bool isSingle = key.values.size() == 1;
    isUniform &= isSingle;
    key.values.resize(width, isSingle ? float(key.values[0]) : missing);
    key.ranges.resize(width, isSingle ? float(key.ranges[0]) : 0);
    start = end + 1;
  }
}

Curve& Curve::asAngles() {
  for (Key& key : keys) {
    // "90" becomes 0 0 90. The components then differ, so the curve no longer counts as uniform.
    if (isUniform) key.values[0] = key.values[1] = key.ranges[0] = key.ranges[1] = 0;
  }
  isUniform = false;
  return scale(std::numbers::pi_v<float> / 180);
}

Curve& Curve::scale(float factor) {
  for (Key& key : keys) {
    for (float& value : key.values) value *= factor;
    for (float& range : key.ranges) range *= factor;
  }
  return *this;
}

bool Curve::isRandom() const {
  return std::ranges::any_of(keys, [](const Key& key) { return std::ranges::max(key.ranges) > 0; });
}

Curve Curve::linearized() const {
  Curve result = *this;
  result.keys.resize(1);
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key has nothing before it to ease from, so its easing has no effect.
    for (int step = 1; step < kStepsOfEasing && keys[i].easing != EASING::LINEAR; ++step) {
      result.keys.push_back(between(keys[i - 1], keys[i], float(step) / kStepsOfEasing));
    }
    result.keys.push_back(keys[i]);
  }
  return result;
}

}  // namespace packer
