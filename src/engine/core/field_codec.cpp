/*
 * Converts the text that templates give for fields into typed values, and maps handles from a
 * cloned tree to its copy. Compound values are split into words by `elements`, and each word is
 * parsed as a number that must fit entirely. Names of objects and colours go through the
 * `FieldScope`, and text that cannot be read as the wanted type throws an error that quotes it.
 */
#include "engine/core/field_codec.h"

#include <charconv>

namespace engine {
namespace {

template <class Number>
Number readNumber(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  // `from_chars` stops at the first character it cannot use, so the check of `ptr` is what refuses
  // "12px". Empty text, a leading space and a leading "+" fail as well.
  if (result.ec != std::errc() || result.ptr != end) fail("\"{}\" is not a fitting number", text);
  return number;
}

}  // namespace

std::vector<FieldValue> FieldValue::elements() const {
  if (!items.empty()) return items;
  // An object given for a list counts as its single element.
  if (object) return {*this};

  constexpr std::string_view kSpace = " \t\r\n";
  std::vector<FieldValue> words;
  for (size_t start = text.find_first_not_of(kSpace); start != std::string::npos;) {
    const size_t end = text.find_first_of(kSpace, start);
    words.push_back({.text = text.substr(start, end - start)});
    // After a last word with no space behind it, `end` is `npos`; the search from there finds
    // nothing and ends the loop. Blank text gives no words at all.
    start = text.find_first_not_of(kSpace, end);
  }
  return words;
}

void CloneMap::add(const Object& original, Object& copy) { m_pairs.emplace_back(&original, &copy); }

Object* CloneMap::operator()(Object* original) const {
  if (!original) return nullptr;
  for (const auto& [from, to] : m_pairs) {
    if (from == original) return to;
  }
  return original;
}

namespace detail {

int64_t readInteger(const FieldValue& value, int64_t low, int64_t high) {
  const auto number = readNumber<int64_t>(value.text);
  // Checked before the caller narrows the number, so 300 for a `uint8_t` throws instead of
  // wrapping to 44.
  if (number < low || number > high) fail("{} is not within {} to {}", number, low, high);
  return number;
}

double readReal(const FieldValue& value) { return readNumber<double>(value.text); }

void readFloats(const FieldValue& value, std::span<float> out) {
  const std::vector<FieldValue> words = value.elements();
  if (words.size() != out.size()) fail("\"{}\" is not {} numbers", value.text, out.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = readNumber<float>(words[i].text);
}

int64_t readEnum(const FieldValue& value, const EnumTable& table) {
  // Takes `unsigned char` because `tolower` is undefined for negative values, which a plain `char`
  // may hold. Enum names thus match in either case, while `true` and `false` must be lower case.
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  std::string names;
  for (const EnumTable::Member& member : table.members()) {
    if (std::ranges::equal(member.name, value.text, {}, lower, lower)) return member.value;
    names += fmt::format(" {}", member.name);
  }
  fail("\"{}\" is none of{}", value.text, names);
}

Ref<SceneObject> readObject(const FieldValue& value, FieldScope& scope) {
  if (value.object) return value.object;
  // "none" is taken before any lookup, so text cannot name an object with that id.
  return value.text == "none" ? nullptr : scope.findObject(value.text);
}

void throwWrongType(std::string_view name, const std::type_info& wanted) {
  fail("\"{}\" has no {}", name, typeName(wanted));
}

}  // namespace detail

void FieldCodec<bool>::read(bool& field, const FieldValue& value, FieldScope&) {
  if (value.text != "true" && value.text != "false")
    fail("\"{}\" is not true or false", value.text);
  field = value.text == "true";
}

void FieldCodec<std::string>::read(std::string& field, const FieldValue& value, FieldScope&) {
  field = value.text;
}

void FieldCodec<Vec2>::read(Vec2& field, const FieldValue& value, FieldScope&) {
  std::array<float, 2> numbers;
  detail::readFloats(value, numbers);
  field = {numbers[0], numbers[1]};
}

void FieldCodec<Vec3>::read(Vec3& field, const FieldValue& value, FieldScope&) {
  // Starts from the old z, which two numbers leave alone: "3 4" read into {1, 2, 5} gives {3, 4,
  // 5}. Any count other than two must be three, or `readFloats` throws.
  std::array<float, 3> numbers{0, 0, field.z};
  detail::readFloats(value, std::span(numbers).first(value.elements().size() == 2 ? 2 : 3));
  field = {numbers[0], numbers[1], numbers[2]};
}

void FieldCodec<Vec4>::read(Vec4& field, const FieldValue& value, FieldScope& scope) {
  // A single word is always read as a colour, so one number is not spread over the four members.
  if (value.elements().size() == 1) {
    const auto color = parseHexColor(scope.resolveColor(value.text));
    if (!color) fail("\"{}\" is no colour", value.text);
    field = *color;
    return;
  }
  std::array<float, 4> numbers;
  detail::readFloats(value, numbers);
  field = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void FieldCodec<Quat>::read(Quat& field, const FieldValue& value, FieldScope& scope) {
  // Starts afresh rather than from the old rotation, so angles left out take the defaults of
  // `Vec3`. A single number sets z alone.
  Vec3 degrees;
  if (value.elements().size() == 1) {
    degrees.z = readNumber<float>(value.text);
  } else {
    FieldCodec<Vec3>::read(degrees, value, scope);
  }
  field = fromEuler(degrees);
}

void FieldCodec<Rect>::read(Rect& field, const FieldValue& value, FieldScope&) {
  // Filled apart from the field, so a bad number throws before the old rectangle is touched.
  std::array<float, 4> numbers;
  detail::readFloats(value, numbers);
  field = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace engine
