#pragma once

#include <istream>

#include "engine/io/asset_store.h"
#include "engine/prelude.h"

namespace Utility {

// Cuts a text into lines and fields, without quoting, and hands each line to a callback.
struct CSVParser {
  static constexpr std::string_view Delimiter = ",";

  // Untrimmed, and at least one. They point into the text.
  using Fields = std::span<const std::string_view>;
  // Returns false to end the parse as failed.
  using OnParseLine = std::function<bool(Fields elements, int32_t lineNumber)>;
  using OnParseComplete = std::function<bool(int32_t numLines)>;

  // One line, trimmed at both ends. A comment passes without reaching the handler.
  static bool parseLine(std::string_view line, int32_t lineNumber, const OnParseLine& cbParseLine,
                        std::string_view delimiter = Delimiter, bool skipComment = true);
  // Lines count from 0. Every character of `delimiter` separates fields.
  static bool exec(std::string_view data, const OnParseLine& cbParseLine,
                   const OnParseComplete& cbParseComplete = {},
                   std::string_view delimiter = Delimiter, bool skipComment = true);
  // The same over a reader's lines, which count from 1.
  static bool exec(std::istream* reader, const OnParseLine& cbParseLine,
                   const OnParseComplete& cbParseComplete = {},
                   std::string_view delimiter = Delimiter, bool skipComment = true);
  // The same over a text resource; false when it is missing.
  static bool exec(const Ptr<TextAsset>& source, const OnParseLine& cbParseLine,
                   const OnParseComplete& cbParseComplete = {},
                   std::string_view delimiter = Delimiter, bool skipComment = true);
  // The same over a file, whose lines count from 1. False when it cannot be read.
  static bool load(const std::string& fname, const OnParseLine& cbParseLine,
                   const OnParseComplete& cbParseComplete = {},
                   std::string_view delimiter = Delimiter, bool skipComment = true);
};

}  // namespace Utility
