#pragma once

#include "engine/core/error.h"

namespace engine {

// An error that already names its file and line.
class TemplateError : public Error {
 public:
  using Error::Error;
};

// One XML element of a template or of the skin.
struct Element {
  using Attribute = std::pair<std::string, std::string>;

  // The root element of a file. Throws `TemplateError`.
  static Element parse(std::string_view xml, std::string_view path);

  const std::string* find(std::string_view name) const;
  std::string get(std::string_view name, std::string_view fallback = {}) const;
  // Throws when it is missing.
  const std::string& require(std::string_view name) const;
  void set(std::string_view name, std::string value);
  std::optional<std::string> take(std::string_view name);

  // Runs `step`, and puts this element's place before the message of what it throws.
  template <class Step>
  auto blame(Step&& step) const {
    try {
      return step();
    } catch (const TemplateError&) {
      throw;
    } catch (const std::exception& error) {
      throw TemplateError(fmt::format("{}: <{}>: {}", place, tag, error.what()));
    }
  }

  std::string tag;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  // "file:line"
  std::string place;
};

std::vector<std::string> wordsOf(std::string_view text);

}  // namespace engine
