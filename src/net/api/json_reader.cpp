#include <simdjson.h>

#include <bitset>
#include <charconv>

#include "engine/core/text.h"
#include "net/api/json.h"
#include "net/api/json_value.h"

namespace {

using Kind = JsonType::Kind;
using Value = simdjson::dom::element;
using ValueType = simdjson::dom::element_type;

// A few bytes of text can ask for a large record, so both are bounded.
constexpr size_t kMaxTextSize = 16 << 20;
constexpr size_t kMaxElements = 1'000'000;

// Messages name the field but never the value, which may be a secret.
[[noreturn]] void refuse(std::string_view why) { throw JsonError(std::string(why)); }

void* offsetBy(void* place, size_t bytes) { return static_cast<std::byte*>(place) + bytes; }

template <class T>
void store(void* place, T value) {
  std::memcpy(place, &value, sizeof(T));
}

template <class Signed>
void storeAs(bool is_signed, int64_t number, void* place) {
  using Unsigned = std::make_unsigned_t<Signed>;
  const bool fits = is_signed ? std::in_range<Signed>(number) : std::in_range<Unsigned>(number);
  if (!fits) refuse("is out of range");
  store(place, static_cast<Signed>(number));
}

inline void storeInteger(const JsonType& type, int64_t number, void* place) {
  switch (type.size) {
    case 4: return storeAs<int32_t>(type.is_signed, number, place);
    case 1: return storeAs<int8_t>(type.is_signed, number, place);
    case 2: return storeAs<int16_t>(type.is_signed, number, place);
    default: return storeAs<int64_t>(type.is_signed, number, place);
  }
}

int64_t parseDecimal(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) refuse("is not an integer");
  return number;
}

int64_t roundHalfToEven(double number) {
  const double rounded = std::nearbyint(number);
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) refuse("is out of range");
  return static_cast<int64_t>(rounded);
}

// A JSON integer, in a text that must hold exactly the record's types.
int64_t exactIntegerOf(Value value) {
  if (value.type() == ValueType::UINT64) refuse("is out of range");
  if (value.type() != ValueType::INT64) refuse("is not an integer");
  return value.get_int64().value_unsafe();
}

bool exactFlagOf(Value value) {
  bool flag = false;
  return value.get(flag) ? exactIntegerOf(value) != 0 : flag;
}

int64_t integerOf(Value value) {
  switch (value.type()) {
    case ValueType::INT64: return value.get_int64().value_unsafe();
    case ValueType::UINT64: refuse("is out of range");
    case ValueType::DOUBLE: return roundHalfToEven(value.get_double().value_unsafe());
    case ValueType::STRING: return parseDecimal(value.get_string().value_unsafe());
    case ValueType::BOOL: return value.get_bool().value_unsafe();
    default: refuse("is not a number");
  }
}

// A number, a name, or several names that are joined by commas and stand for their union.
int64_t memberOf(const EnumTable& names, Value value) {
  std::string_view text;
  if (value.get(text)) {
    double number = 0;
    if (value.get(number) || number != std::trunc(number)) refuse("is no member's number");
    return integerOf(value);
  }
  int64_t members = 0;
  for (const std::string& name : split(text, ',')) {
    const auto member = names.valueOf(trim(name));
    if (!member) return parseDecimal(text);
    members |= *member;
  }
  return members;
}

void readInteger(const JsonType& type, Value value, void* place) {
  if (value.type() == ValueType::UINT64 && type.size == sizeof(uint64_t) && !type.is_signed) {
    return store(place, value.get_uint64().value_unsafe());
  }
  storeInteger(type, integerOf(value), place);
}

void readFloat(const JsonType& type, Value value, void* place) {
  double number = 0;
  if (value.get(number)) refuse("is not a number");
  if (type.size == sizeof(double)) return store(place, number);
  if (std::abs(number) > std::numeric_limits<float>::max()) refuse("is out of range");
  store(place, static_cast<float>(number));
}

void readText(Value value, void* place) {
  std::string_view text;
  if (value.get(text)) refuse("is not a text");
  static_cast<std::string*>(place)->assign(text);
}

simdjson::dom::object objectOf(Value value) {
  simdjson::dom::object object;
  if (value.get(object)) refuse("is not an object");
  return object;
}

// Most values of a reply are plain integers, which are stored at once, without the general walk.
bool isStoredAsInteger(const JsonType& type, Value value, void* place) {
  if (type.kind != Kind::Integer || value.type() != ValueType::INT64) return false;
  storeInteger(type, value.get_int64().value_unsafe(), place);
  return true;
}

template <class Integer>
bool storeIfInRange(int64_t number, void* place) {
  if (!std::in_range<Integer>(number)) return false;
  store(place, static_cast<Integer>(number));
  return true;
}

// Most members of a reply are plain integers, which are stored at once. Any other value, or one
// out of range, is left to the general walk, which also refuses it.
inline bool isStoredAsPlain(JsonInteger integer, Value value, void* place) {
  if (integer == JsonInteger::None || value.type() != ValueType::INT64) return false;
  const int64_t number = value.get_int64().value_unsafe();
  switch (integer) {
    case JsonInteger::Int32: return storeIfInRange<int32_t>(number, place);
    case JsonInteger::Int64: return storeIfInRange<int64_t>(number, place);
    case JsonInteger::Int8: return storeIfInRange<int8_t>(number, place);
    case JsonInteger::Int16: return storeIfInRange<int16_t>(number, place);
    case JsonInteger::UInt8: return storeIfInRange<uint8_t>(number, place);
    case JsonInteger::UInt16: return storeIfInRange<uint16_t>(number, place);
    case JsonInteger::UInt32: return storeIfInRange<uint32_t>(number, place);
    case JsonInteger::UInt64: return storeIfInRange<uint64_t>(number, place);
    case JsonInteger::None: return false;
  }
  return false;
}

// Keys are short, and most are told apart by their length or first letter: a call of memcmp for
// each would cost more than the comparison.
inline bool isSameKey(std::string_view key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (key[i] != name[i]) return false;
  }
  return true;
}

class Reader {
 public:
  Reader(JsonStyle style, bool is_exact) : m_style(style), m_is_exact(is_exact) {}

  // The field at which reading stopped.
  std::string_view lastField() const { return m_last_field ? m_last_field->name : "the text"; }

  void readRecord(const JsonType& type, Value value, void* record) {
    const std::span<const JsonField> fields = type.fields();
    const bool is_positional = m_style == JsonStyle::Positional;
    std::bitset<JsonType::kMaxFields> seen;
    size_t expected = 0;
    size_t unbroken = 0;
    for (const auto [key, member] : objectOf(value)) {
      const size_t index = find(fields, key, expected, is_positional);
      if (index >= fields.size()) continue;
      const JsonField& field = fields[index];
      void* const place = offsetBy(record, field.offset);
      if (!isStoredAsPlain(field.integer, member, place)) {
        m_last_field = &field;
        readField(field, member, place);
      }
      // Only a member out of order needs its mark: those before `unbroken` have all been seen.
      if (index == unbroken) {
        ++unbroken;
      } else {
        seen[index] = true;
      }
      expected = index + 1;
    }
    for (size_t index = unbroken; index < fields.size(); ++index) {
      if (seen[index]) continue;
      m_last_field = &fields[index];
      acceptAbsent(*fields[index].type, fields[index].is_by_name);
    }
  }

 private:
  // Members mostly come in the order of the fields, so the search starts where the last one ended.
  // The expected field is tried first by comparing its key, a guess that lets the reading of its
  // value begin before the key has been looked at.
  // The style is passed in: a member stored through `record` could be this reader, as far as the
  // compiler knows, so it would read the style again for every member.
  static size_t find(std::span<const JsonField> fields, std::string_view key, size_t expected,
                     bool is_positional) {
    if (expected < fields.size() &&
        (is_positional ? isPosition(key, expected) : isSameKey(key, fields[expected].name))) {
      return expected;
    }
    if (is_positional) return positionOf(key);
    for (size_t index = expected + 1; index < fields.size(); ++index) {
      if (isSameKey(key, fields[index].name)) return index;
    }
    for (size_t index = 0; index < expected; ++index) {
      if (isSameKey(key, fields[index].name)) return index;
    }
    return JsonType::kMaxFields;
  }

  // Whether the key is the position written in decimal, as the writer does: a test made without
  // looking at the field table, which the walk would otherwise wait for.
  static bool isPosition(std::string_view key, size_t position) {
    if (position < 10) return key.size() == 1 && key[0] == static_cast<char>('0' + position);
    if (position >= 100) return positionOf(key) == position;
    return key.size() == 2 && key[0] == static_cast<char>('0' + position / 10) &&
           key[1] == static_cast<char>('0' + position % 10);
  }

  static size_t positionOf(std::string_view key) {
    const bool is_padded = key.size() > 1 && key[0] == '0';
    if (key.empty() || key.size() > 3 || is_padded) return JsonType::kMaxFields;
    size_t position = 0;
    for (const char digit : key) {
      if (digit < '0' || digit > '9') return JsonType::kMaxFields;
      position = position * 10 + (digit - '0');
    }
    return position;
  }

  void acceptAbsent(const JsonType& type, bool is_by_name = false) const {
    const bool is_required = type.kind == Kind::Record || type.kind == Kind::Shared || is_by_name;
    if (is_required && m_style != JsonStyle::Stored) refuse("is missing");
  }

  void readField(const JsonField& field, Value value, void* place) {
    if (!field.is_by_name) return read(*field.type, value, place);
    if (value.is_null()) return acceptAbsent(*field.type, true);
    if (m_is_exact && value.type() != ValueType::STRING) exactIntegerOf(value);
    storeInteger(*field.type, memberOf(field.type->names(), value), place);
  }

  void read(const JsonType& type, Value value, void* place) {
    const ValueType value_type = value.type();
    if (value_type == ValueType::NULL_VALUE) return acceptAbsent(type);
    switch (type.kind) {
      case Kind::Integer:
        if (m_is_exact && value_type != ValueType::UINT64) exactIntegerOf(value);
        return readInteger(type, value, place);
      case Kind::Bool: return store(place, m_is_exact ? exactFlagOf(value) : integerOf(value) != 0);
      case Kind::Float: return readFloat(type, value, place);
      case Kind::Text: return readText(value, place);
      case Kind::Record: return readRecord(type, value, place);
      case Kind::List: return readList(type, value, place);
      case Kind::Optional:
      case Kind::Shared: return read(*type.element, value, type.refill(place, 1));
      case Kind::Map: return readMap(type, value, place);
    }
  }

  void readList(const JsonType& type, Value value, void* list) {
    simdjson::dom::array array;
    if (value.get(array)) {
      if (m_style != JsonStyle::Loose) refuse("is not a list");
      return;
    }
    spend(array.size());
    void* place = type.refill(list, array.size());
    const JsonType& element_type = *type.element;
    if (element_type.kind == Kind::Shared) return readSharedList(element_type, array, place);
    for (const Value element : array) {
      if (!isStoredAsInteger(element_type, element, place)) read(element_type, element, place);
      place = offsetBy(place, element_type.size);
    }
  }

  // The records are made together and then read in place.
  void readSharedList(const JsonType& type, simdjson::dom::array array, void* place) {
    type.share(place, array.size());
    for (const Value element : array) {
      if (element.is_null()) {
        type.clear(place);
        acceptAbsent(type);
      } else {
        read(*type.element, element, const_cast<void*>(type.view(place).first));
      }
      place = offsetBy(place, type.size);
    }
  }

  void readMap(const JsonType& type, Value value, void* map) {
    for (const auto [key, member] : objectOf(value)) {
      spend(1);
      read(*type.element, member, type.insert(map, parseDecimal(key)));
    }
  }

  void spend(size_t elements) {
    m_elements += elements;
    if (m_elements > kMaxElements) refuse("holds too many elements");
  }

  JsonStyle m_style;
  bool m_is_exact;
  size_t m_elements = 0;
  const JsonField* m_last_field = nullptr;
};

// Up to the brace that closes the first object.
std::string_view firstObject(std::string_view text) {
  int32_t depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      in_string = !in_string;
    } else if (in_string) {
      if (text[i] == '\\') ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return text.substr(0, i + 1);
    }
  }
  return text;
}

// The value lasts until this thread parses again. Unless `is_whole`, what follows the first
// object is left unread.
Value parseFirstValue(std::string_view text, bool is_whole) {
  if (text.empty()) refuse("Malformed JSON: the text is empty");
  thread_local simdjson::dom::parser parser(kMaxTextSize);
  Value value;
  simdjson::error_code error = parser.parse(text.data(), text.size()).get(value);
  if (error && !is_whole) {
    const std::string_view first = firstObject(text);
    if (first.size() < text.size()) error = parser.parse(first.data(), first.size()).get(value);
  }
  if (error) refuse(fmt::format("Malformed JSON: {}", simdjson::error_message(error)));
  return value;
}

}  // namespace

namespace {

void readRoot(std::string_view text, const JsonType& type, void* record, JsonStyle style,
              bool is_exact) {
  const Value root = parseFirstValue(text, is_exact);
  Reader reader(style, is_exact);
  try {
    reader.readRecord(type, root, record);
  } catch (const JsonError& error) {
    refuse(fmt::format("Unexpected JSON: {} {}", reader.lastField(), error.what()));
  }
}

}  // namespace

void readJson(std::string_view text, const JsonType& type, void* record, JsonStyle style) {
  readRoot(text, type, record, style, false);
}

void readJsonExactly(std::string_view text, const JsonType& type, void* record, JsonStyle style) {
  readRoot(text, type, record, style, true);
}

static JsonValue copyOf(Value value) {
  switch (value.type()) {
    case ValueType::BOOL: return {value.get_bool().value_unsafe()};
    case ValueType::INT64: return {value.get_int64().value_unsafe()};
    case ValueType::UINT64:
    case ValueType::DOUBLE: return {value.get_double().value_unsafe()};
    case ValueType::STRING: return {std::string(value.get_string().value_unsafe())};
    case ValueType::ARRAY: {
      JsonValue::List list;
      const simdjson::dom::array array = value.get_array().value_unsafe();
      for (const Value element : array) list.push_back(copyOf(element));
      return {std::move(list)};
    }
    case ValueType::OBJECT: {
      JsonValue::Members members;
      const simdjson::dom::object object = value.get_object().value_unsafe();
      for (const auto [key, member] : object) members.emplace_back(key, copyOf(member));
      return {std::move(members)};
    }
    default: return {};
  }
}

JsonValue JsonValue::parse(std::string_view text) {
  simdjson::dom::parser parser(kMaxTextSize);
  Value root;
  if (text.empty() || parser.parse(text.data(), text.size()).get(root))
    refuse("The text is no JSON");
  return copyOf(root);
}
