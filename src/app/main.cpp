/*
 * Reads the command line, then starts the frame loop with a set-up function that applies the data
 * folder and the setting overrides. Bad arguments end the program with a usage message before any
 * window is opened.
 */
#include "engine/io/paths.h"
#include "engine/prelude.h"
#include "engine/render/window.h"
#include "shared/settings/settings_mgr.h"

namespace {

constexpr int kUsageStatus = 2;

struct Options {
  std::string data_dir;
  // Lines of the settings file's form.
  std::string settings;
};

std::optional<Options> parseOptions(std::span<char*> arguments) {
  // Arguments come in pairs of name and value, so an odd count is refused before the loop reads at
  // i + 1.
  if (arguments.size() % 2 != 0) return std::nullopt;
  Options options;
  for (size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    if (name == "--data-dir") {
      options.data_dir = arguments[i + 1];
    } else if (name == "--set") {
      // Repeated settings add up in the order given, whereas a repeated data folder replaces the
      // one before.
      options.settings.append(arguments[i + 1]).append("\n");
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions({argv + 1, argv + argc});
  if (!options) {
    fmt::print(stderr, "Usage: dravel [--data-dir DIR] [--set KEY,VALUE]...\n");
    return kUsageStatus;
  }
  return runFrameLoop("Dravel", [&] {
    Paths::setDataFolder(options->data_dir);
    SettingsMgr::Instance()->addOverrides(options->settings);
    // TODO(App): load the boot scene here.
  });
}
