#pragma once

#include "engine/core/named_enum.h"

// Text is UTF-8 throughout.
namespace engine {

// One value for a placeholder. An enumeration member shows its name when it has one.
class FormatArg {
 public:
  FormatArg(std::string text) : m_value(std::move(text)) {}
  FormatArg(std::string_view text) : m_value(std::string(text)) {}
  FormatArg(const char* text) : m_value(std::string(text)) {}
  FormatArg(char letter) : m_value(std::string(1, letter)) {}
  FormatArg(bool flag) : m_value(std::string(flag ? "True" : "False")) {}
  FormatArg(float number) : m_value(number) {}
  FormatArg(double number) : m_value(number) {}
  template <std::integral T>
  FormatArg(T number) : m_value(Integer::of(number)) {}
  template <class E>
  FormatArg(E member) requires std::is_enum_v<E> : m_value(Integer::of(toInt(member))) {
    if constexpr (NamedEnum<E>) std::get<Integer>(m_value).name = enumName(member);
  }

  // `style` is what follows the colon of a placeholder. Texts ignore it.
  std::string text(std::string_view style = {}) const;

 private:
  struct Integer {
    template <class T>
    static Integer of(T number) {
      const auto bits = static_cast<std::make_unsigned_t<T>>(number);
      return {std::cmp_less(number, 0), static_cast<uint64_t>(number), bits, {}};
    }
    bool negative;
    uint64_t wide;
    uint64_t bits;
    std::string_view name;
  };

  std::variant<std::string, Integer, float, double> m_value;
};

// Fills the placeholders of a format that is data: "{0}", "{1:d2}", "{0,5}" (padded to a width),
// and "{{" and "}}" for braces. Numbers take "d3", "x8", "f1", "n0" and pictures such as "#,0" or
// "0.##". A placeholder that is malformed or has no argument stays as it is.
std::string formatTextList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return formatTextList(format, list);
}

// Lengths and positions that a player sees count UTF-16 units. Bad bytes count as U+FFFD.
int32_t utf16Length(std::string_view text);
// Clamped to the text. A character that either end would cut in two is left out.
std::string utf16Substring(std::string_view text, int32_t start, int32_t length = INT32_MAX);

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
// Replaces each malformed sequence by U+FFFD.
std::string repairUtf8(std::string_view text);
// Whether the text holds no malformed sequence, so that `repairUtf8` would leave it as it is.
bool isSoundUtf8(std::string_view text);
std::string_view withoutByteOrderMark(std::string_view text);

enum class EmptyPieces { Keep, Drop };

std::vector<std::string> split(std::string_view text, char separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::string join(std::span<const std::string> pieces, std::string_view separator);

// White space includes the no-break and the ideographic space. The results point into `text`.
std::string_view trim(std::string_view text);
std::string_view trimStart(std::string_view text);
std::string_view trimEnd(std::string_view text);

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool containsText(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// These know the case of ASCII letters only.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
size_t findIgnoreCase(std::string_view text, std::string_view part, size_t from = 0);

}  // namespace engine
