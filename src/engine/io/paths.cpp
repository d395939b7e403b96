/*
 * Derives the program's folders from the `/proc` link to the executable, and the player's folders
 * from the environment unless a data folder was chosen. The choice is one static string, looked up
 * at each call, so a change takes effect at once.
 */
#include "engine/io/paths.h"

#include "engine/io/files.h"
#include "engine/io/stored_settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& chosenDataFolder() {
  static std::string folder;
  return folder;
}

// The XDG rules ignore a relative path.
std::optional<fs::path> folderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::optional<fs::path>(value) : std::nullopt;
}

// With HOME at "/home/player" and the variable unset, ".cache" gives "/home/player/.cache/dravel".
std::string xdgFolder(const char* variable, const char* belowHome) {
  const fs::path home = folderFromEnvironment("HOME").value_or(fs::current_path());
  return folderFromEnvironment(variable).value_or(home / belowHome) / "dravel";
}

std::string made(std::string folder) {
  makeFolder(folder);
  return folder;
}

}  // namespace

std::string Paths::program() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A sibling of the executable's folder: "/opt/game/bin" gives "/opt/game/content".
std::string Paths::content() { return fs::path(program()).parent_path() / "content"; }

std::string Paths::data() {
  const std::string& chosen = chosenDataFolder();
  return made(chosen.empty() ? xdgFolder("XDG_DATA_HOME", ".local/share") : chosen);
}

std::string Paths::cache() {
  const std::string& chosen = chosenDataFolder();
  return made(chosen.empty() ? xdgFolder("XDG_CACHE_HOME", ".cache") : joinPath(chosen, "cache"));
}

void Paths::setDataFolder(const std::string& folder) {
  std::string& chosen = chosenDataFolder();
  chosen = folder.empty() ? "" : fs::absolute(folder).lexically_normal().native();
  // Normalizing keeps a closing slash, so "/a/b/" is cut to "/a/b"; the root "/" stays whole.
  if (chosen.size() > 1 && chosen.ends_with('/')) chosen.pop_back();
  // Drops the values of the former folder, unsaved changes included.
  StoredSettings::reload();
}

}  // namespace engine
