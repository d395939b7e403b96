/*
 * Turns a value in memory into JSON by walking the `JsonType` table that describes it, and builds
 * the field tables that records need for such a walk. `writeJson` starts a `Writer` at the
 * outermost value; `write` picks a method by kind, and containers call it again for what they
 * hold, all appending to one string. The style holds for the whole walk and decides the keys,
 * whether empty lists are left out and whether absent records are refused.
 */
#include "engine/core/text.h"
#include "net/api/json.h"

namespace {

using Kind = JsonType::Kind;

template <class T>
T load(const void* place) {
  T value;
  std::memcpy(&value, place, sizeof(T));
  return value;
}

const void* offsetBy(const void* place, size_t bytes) {
  return static_cast<const std::byte*>(place) + bytes;
}

void appendUnit(std::string& out, uint32_t unit) { out += fmt::format("\\u{:04x}", unit); }

void appendCharacter(std::string& out, char32_t character) {
  // The two strings run in step: a newline is found at index 4 of the first and is written with
  // the `n` at index 4 of the second.
  static constexpr std::u32string_view kEscaped = U"\"\\\b\f\n\r\t";
  static constexpr std::string_view kEscapes = "\"\\bfnrt";
  if (const size_t index = kEscaped.find(character); index != kEscaped.npos) {
    out += '\\';
    out += kEscapes[index];
  } else if (character >= ' ' && character <= '~') {
    out += static_cast<char>(character);
  } else if (character <= 0xffff) {
    appendUnit(out, character);
  } else {
    // A character above U+FFFF takes two units, a surrogate pair: U+1F600 less 0x10000 is 0xf600,
    // whose upper bits 0x3d give d83d, and the low ten bits 0x200 give de00.
    appendUnit(out, 0xd800 + ((character - 0x10000) >> 10));
    appendUnit(out, 0xdc00 + (character & 0x3ff));
  }
}

// Most texts are plain ASCII, which stands as it is.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  const bool is_plain = std::ranges::all_of(
      text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
  if (is_plain) {
    out += text;
  } else {
    for (const char32_t character : decodeUtf8(text)) appendCharacter(out, character);
  }
  out += '"';
}

class Writer {
 public:
  explicit Writer(JsonStyle style) : m_style(style) {}

  std::string take() { return std::move(m_out); }

  void write(const JsonType& type, const void* value) {
    switch (type.kind) {
      case Kind::Bool: m_out += load<bool>(value) ? "true" : "false"; break;
      case Kind::Integer: writeInteger(type, value); break;
      case Kind::Float: writeFloat(type, value); break;
      case Kind::Text: writeText(type, *static_cast<const std::string*>(value)); break;
      case Kind::Record: writeRecord(type, value); break;
      case Kind::List: writeList(type, value); break;
      case Kind::Optional:
      case Kind::Shared: writeHeld(type, value); break;
      case Kind::Map: writeMap(type, value); break;
    }
  }

 private:
  template <class Signed>
  void writeAs(bool is_signed, const void* value) {
    const fmt::format_int digits =
        is_signed ? fmt::format_int(int64_t{load<Signed>(value)})
                  : fmt::format_int(uint64_t{load<std::make_unsigned_t<Signed>>(value)});
    m_out.append(digits.data(), digits.size());
  }

  void writeInteger(const JsonType& type, const void* value) {
    switch (type.size) {
      case 1: return writeAs<int8_t>(type.is_signed, value);
      case 2: return writeAs<int16_t>(type.is_signed, value);
      case 4: return writeAs<int32_t>(type.is_signed, value);
      default: return writeAs<int64_t>(type.is_signed, value);
    }
  }

  void writeFloat(const JsonType& type, const void* value) {
    // A float is widened first, so its digits are those of the double: 0.1f comes out as
    // 0.10000000149011612.
    const double number = type.size == sizeof(float) ? load<float>(value) : load<double>(value);
    if (!std::isfinite(number)) throw JsonError("JSON has no form for a number that is not finite");
    m_out += fmt::format("{}", number);
  }

  void writeText(const JsonType& type, const std::string& text) {
    if (text.empty() && type.is_null_when_empty) {
      m_out += "null";
      return;
    }
    appendQuoted(m_out, text);
  }

  void separate() {
    // A comma is due unless a bracket was just opened. The last character is enough to tell, as a
    // text ends in its closing quote even when its content ends in a bracket. Callers append the
    // opening bracket first, so there is a last character to look at.
    if (m_out.back() != '{' && m_out.back() != '[') m_out += ',';
  }

  void writeKey(std::string_view key) {
    separate();
    m_out.append("\"").append(key).append("\":");
  }

  void writeRecord(const JsonType& type, const void* record) {
    m_out += '{';
    for (const JsonField& field : type.fields()) {
      const void* value = offsetBy(record, field.offset);
      const bool is_empty = field.type->kind == Kind::List && field.type->view(value).second == 0;
      if (is_empty && m_style != JsonStyle::Stored) continue;
      // The position comes from the table, not from a count of what was written, so a list left
      // out shifts nothing: with an empty list second of three fields, the keys are 0 and 2.
      writeKey(m_style == JsonStyle::Positional ? field.position : field.name);
      write(*field.type, value);
    }
    m_out += '}';
  }

  void writeList(const JsonType& type, const void* list) {
    const auto [first, count] = type.view(list);
    m_out += '[';
    for (size_t i = 0; i < count; ++i) {
      separate();
      write(*type.element, offsetBy(first, i * type.element->size));
    }
    m_out += ']';
  }

  void writeHeld(const JsonType& type, const void* holder) {
    if (const void* value = type.view(holder).first) return write(*type.element, value);
    // An absent optional is null in any style, but an absent shared value is null only in the
    // stored one.
    if (type.kind == Kind::Shared && m_style != JsonStyle::Stored) {
      throw JsonError("A record that must be sent is absent");
    }
    m_out += "null";
  }

  void writeMap(const JsonType& type, const void* map) {
    m_out += '{';
    type.forEach(map, [&](int64_t key, const void* value) {
      writeKey(std::to_string(key));
      write(*type.element, value);
    });
    m_out += '}';
  }

  JsonStyle m_style;
  std::string m_out;
};

}  // namespace

// An enum counts as an integer of its width here; a bool does not, as it has a kind of its own.
static JsonInteger integerOf(const JsonType& type) {
  if (type.kind != JsonType::Kind::Integer) return JsonInteger::None;
  using enum JsonInteger;
  switch (type.size) {
    case 1: return type.is_signed ? Int8 : UInt8;
    case 2: return type.is_signed ? Int16 : UInt16;
    case 4: return type.is_signed ? Int32 : UInt32;
    default: return type.is_signed ? Int64 : UInt64;
  }
}

// Pairs names with members by order alone, so both must list the same fields in the same order.
// `record` serves only as the base for the offsets, which then hold for any record of the type.
// Each name is kept as a view, so its text must outlive the table.
std::vector<JsonField> makeJsonFields(const void* record, std::string_view names,
                                      std::string_view by_name,
                                      std::initializer_list<JsonMember> members) {
  std::vector<JsonField> fields;
  const JsonMember* member = members.begin();
  for (const std::string_view name : splitNames(names)) {
    const auto offset =
        static_cast<const std::byte*>(member->address) - static_cast<const std::byte*>(record);
    const bool is_by_name = name == by_name;
    fields.push_back({member->type, size_t(offset), name, std::to_string(fields.size()), is_by_name,
                      is_by_name ? JsonInteger::None : integerOf(*member->type)});
    ++member;
  }
  return fields;
}

std::string quoteJson(std::string_view text) {
  std::string out;
  appendQuoted(out, text);
  return out;
}

std::string writeJson(const JsonType& type, const void* record, JsonStyle style) {
  Writer writer(style);
  writer.write(type, record);
  return writer.take();
}
