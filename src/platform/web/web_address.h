#pragma once

#include "engine/prelude.h"

// The parts of an http or https address by which a page is trusted.
struct WebAddress {
  // Nothing for another scheme, and for what a browser might read differently: a user name before
  // the host, a backslash, a control character.
  static std::optional<WebAddress> parse(std::string_view url);

  // These are false when either is no address.
  static bool haveSameOrigin(std::string_view url, std::string_view other);
  // Whether it is the base page, or one in its folder.
  static bool isWithin(std::string_view url, std::string_view base);

  // Adds to the query, which lies before the fragment.
  static std::string withQuery(std::string_view url, std::string_view query);

  // In lower case, and always with the port: "https://example.org:443".
  std::string origin;
  std::string path;
};
