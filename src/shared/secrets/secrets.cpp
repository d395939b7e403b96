/*
 * Reads the secrets from the settings file once, shares them as one constant object, and hashes
 * text together with a secret.
 */
#include "shared/secrets/secrets.h"

#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "shared/csv/csv.h"

namespace {

Secrets readSecrets() {
  const std::string path = joinPath(Paths::content(), "resources/settings/secrets.cfg");
  std::map<std::string, std::string, std::less<>> values;
  CSV::forEachRow(readFile(path), [&](CSV& row) { values[row.getString()] = row.getParam(1); });

  Secrets secrets;
  forEachField(secrets, [&](std::string_view name, std::string& value) {
    // A missing key yields an empty string here, so absent and empty values fail alike.
    value = values[std::string(name)];
    if (value.empty()) fail("{} has no value for {}", path, name);
  });
  return secrets;
}

}  // namespace

const Secrets& Secrets::get() {
  // If reading throws, the static stays uninitialized and the next call tries again.
  static const Secrets secrets = readSecrets();
  return secrets;
}

std::string Secrets::hash(std::string_view text, std::string_view secret) {
  return toBase64(sha1Of(fmt::format("{}{}", text, secret)));
}
