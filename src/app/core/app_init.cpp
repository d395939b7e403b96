#include "app/core/app_init.h"

#include "app/core/app.h"
#include "assets/file_loader.h"
#include "engine/media/audio_output.h"
#include "engine/render/camera.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(AppInit);

namespace {

constexpr std::string_view kBootScene = "Boot";
constexpr double kShowSeconds = 1.5;

}  // namespace

void AppInit::boot(std::string_view first_scene) {
  m_first_scene = first_scene;
  Scenes::load(kBootScene);
}

void AppInit::onFirstFrame() {
  if (bgCamera) {
    bgCamera->object()->setParent(nullptr);
    bgCamera->object()->surviveLoads();
  }
  if (!Dbg::enabled()) setLogThreshold(LogLevel::Error);
  // The first scene's template asks for its texts before its root has started the application.
  ServiceLocator<FileLoader>::Instance();
  StaticStrTable::initialize(App::kLanguage);
  // The sound device opens while the boot scene shows, for the first scene's sound start.
  AudioOutput::start();
  startRoutine(leave());
}

Routine AppInit::leave() {
  co_await waitRealSeconds(kShowSeconds);
  Scenes::load(m_first_scene);
}
