#include "platform/web/web_address.h"

#include "engine/core/text.h"
#include "engine/io/http.h"

namespace {

bool isMisleading(char letter) { return letter == '\\' || static_cast<uint8_t>(letter) < ' '; }

bool climbs(std::string_view path) {
  return std::ranges::count(split(unescapeUrl(path), '/'), "..") > 0;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view url) {
  constexpr std::string_view kSchemeEnd = "://";
  const size_t scheme_size = url.find(kSchemeEnd);
  if (scheme_size == url.npos || std::ranges::any_of(url, isMisleading)) return std::nullopt;
  const std::string scheme = toLower(url.substr(0, scheme_size));
  if (scheme != "http" && scheme != "https") return std::nullopt;

  std::string_view rest = url.substr(scheme_size + kSchemeEnd.size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::string host = toLower(rest.substr(0, rest.find('/')));
  if (host.empty() || containsText(host, "@")) return std::nullopt;

  const bool has_port = !host.ends_with(']') && containsText(host, ":");
  const std::string_view usual_port = scheme == "http" ? ":80" : ":443";
  rest.remove_prefix(host.size());
  return WebAddress{fmt::format("{}://{}{}", scheme, host, has_port ? "" : usual_port),
                    std::string(rest.empty() ? "/" : rest)};
}

bool WebAddress::haveSameOrigin(std::string_view url, std::string_view other) {
  const std::optional<WebAddress> first = parse(url);
  const std::optional<WebAddress> second = parse(other);
  return first && second && first->origin == second->origin;
}

bool WebAddress::isWithin(std::string_view url, std::string_view base) {
  if (!haveSameOrigin(url, base)) return false;
  const std::string path = parse(url)->path;
  const std::string prefix = parse(base)->path;
  if (climbs(path) || !path.starts_with(prefix)) return false;
  return path == prefix || prefix.ends_with('/') || path[prefix.size()] == '/';
}

std::string WebAddress::withQuery(std::string_view url, std::string_view query) {
  if (query.empty()) return std::string(url);
  const std::string_view page = url.substr(0, url.find('#'));
  return fmt::format("{}{}{}{}", page, containsText(page, "?") ? '&' : '?', query,
                     url.substr(page.size()));
}
