#include "app/core/app_init.h"

#include <chrono>
#include <thread>

#include "app/core/app.h"
#include "assets/file_loader.h"
#include "engine/render/camera.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(AppInit);

namespace {

constexpr std::string_view kBootScene = "Boot";
// The boot scene holds the main thread this long before anything else is set going.
constexpr std::chrono::milliseconds kHoldTime{1500};

}  // namespace

void AppInit::boot(std::string_view first_scene) {
  m_first_scene = first_scene;
  Scenes::load(kBootScene);
}

void AppInit::onCreate() { std::this_thread::sleep_for(kHoldTime); }

void AppInit::onFirstFrame() {
  if (bgCamera) {
    bgCamera->object()->setParent(nullptr);
    bgCamera->object()->surviveLoads();
  }
  if (!Dbg::enabled()) setLogThreshold(LogLevel::Error);
  // The first scene's template asks for its texts before its root has started the application.
  ServiceLocator<FileLoader>::Instance();
  StaticStrTable::initialize(App::kLanguage);
}

// The engine loads the scene at the end of the frame, so this asks once.
void AppInit::onFrame() { Scenes::load(m_first_scene); }
