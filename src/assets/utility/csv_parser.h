#pragma once

#include <istream>

#include "engine/io/asset_store.h"
#include "engine/prelude.h"

namespace Utility {

// Cuts a text into lines and fields, without quoting, and hands each line to a callback together
// with the caller's object, `userdata`.
struct CSVParser {
  static constexpr std::string_view Delimiter = ",";

  // Untrimmed, and at least one. They point into the text.
  using Fields = std::span<const std::string_view>;
  // Returns false to end the parse as failed.
  template <class UserData>
  using OnParseLine = std::function<bool(Fields elements, int32_t lineNumber, UserData& userdata)>;
  template <class UserData>
  using OnParseComplete = std::function<bool(int32_t numLines, UserData& userdata)>;

  // One line, trimmed at both ends. A comment passes without reaching the handler.
  template <class UserData>
  static bool parseLine(std::string_view line, int32_t lineNumber,
                        const std::type_identity_t<OnParseLine<UserData>>& cbParseLine,
                        UserData& userdata, std::string_view delimiter = Delimiter,
                        bool skipComment = true) {
    return parseOne(line, lineNumber, lineFunc(cbParseLine, userdata), delimiter, skipComment);
  }
  // Lines count from 0. Every character of `delimiter` separates fields.
  template <class UserData>
  static bool exec(std::string_view data,
                   const std::type_identity_t<OnParseLine<UserData>>& cbParseLine,
                   const std::type_identity_t<OnParseComplete<UserData>>& cbParseComplete,
                   UserData& userdata, std::string_view delimiter = Delimiter,
                   bool skipComment = true) {
    return execText(data, lineFunc(cbParseLine, userdata), completeFunc(cbParseComplete, userdata),
                    delimiter, skipComment);
  }
  // The same over a reader's lines, which count from 1.
  template <class UserData>
  static bool exec(std::istream* reader,
                   const std::type_identity_t<OnParseLine<UserData>>& cbParseLine,
                   const std::type_identity_t<OnParseComplete<UserData>>& cbParseComplete,
                   UserData& userdata, std::string_view delimiter = Delimiter,
                   bool skipComment = true) {
    return execReader(reader, lineFunc(cbParseLine, userdata),
                      completeFunc(cbParseComplete, userdata), delimiter, skipComment);
  }
  // The same over a text resource; false when it is missing.
  template <class UserData>
  static bool exec(const Ptr<TextAsset>& source,
                   const std::type_identity_t<OnParseLine<UserData>>& cbParseLine,
                   const std::type_identity_t<OnParseComplete<UserData>>& cbParseComplete,
                   UserData& userdata, std::string_view delimiter = Delimiter,
                   bool skipComment = true) {
    return source &&
           exec(source->text(), cbParseLine, cbParseComplete, userdata, delimiter, skipComment);
  }
  // The same over a file, whose lines count from 1. False when it cannot be read.
  template <class UserData>
  static bool load(const std::string& fname,
                   const std::type_identity_t<OnParseLine<UserData>>& cbParseLine,
                   const std::type_identity_t<OnParseComplete<UserData>>& cbParseComplete,
                   UserData& userdata, std::string_view delimiter = Delimiter,
                   bool skipComment = true) {
    return loadFile(fname, lineFunc(cbParseLine, userdata), completeFunc(cbParseComplete, userdata),
                    delimiter, skipComment);
  }

 private:
  using LineFunc = std::function<bool(Fields elements, int32_t lineNumber)>;
  using CompleteFunc = std::function<bool(int32_t numLines)>;

  // The handlers with the caller's object bound in; none for none.
  template <class UserData>
  static LineFunc lineFunc(const OnParseLine<UserData>& cbParseLine, UserData& userdata) {
    if (!cbParseLine) return nullptr;
    return [&cbParseLine, &userdata](Fields elements, int32_t lineNumber) {
      return cbParseLine(elements, lineNumber, userdata);
    };
  }
  template <class UserData>
  static CompleteFunc completeFunc(const OnParseComplete<UserData>& cbParseComplete,
                                   UserData& userdata) {
    if (!cbParseComplete) return nullptr;
    return [&cbParseComplete, &userdata](int32_t numLines) {
      return cbParseComplete(numLines, userdata);
    };
  }

  static bool parseOne(std::string_view line, int32_t lineNumber, const LineFunc& cbParseLine,
                       std::string_view delimiter, bool skipComment);
  static bool execText(std::string_view data, const LineFunc& cbParseLine,
                       const CompleteFunc& cbParseComplete, std::string_view delimiter,
                       bool skipComment);
  static bool execReader(std::istream* reader, const LineFunc& cbParseLine,
                         const CompleteFunc& cbParseComplete, std::string_view delimiter,
                         bool skipComment);
  static bool loadFile(const std::string& fname, const LineFunc& cbParseLine,
                       const CompleteFunc& cbParseComplete, std::string_view delimiter,
                       bool skipComment);
};

}  // namespace Utility
