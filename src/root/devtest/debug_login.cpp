/*
 * Finds the scenes under "scenes/dev", opens them from menu buttons, and carries a first scene on
 * to the menu. Buttons, boot and BootBeginScene each form their scene path through sceneOf, so a
 * bare name is enough for them; onPlay alone loads a scene outside it.
 */
#include "root/devtest/debug_login.h"

#include "app/core/app_init.h"
#include "assets/local_content.h"
#include "engine/anim/animation.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/widgets/widget.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(DebugLogin);
REGISTER_COMPONENT(BootBeginScene);

std::vector<std::string> DebugLogin::testScenes() {
  std::vector<std::string> names;
  for (const std::string& path : Resources::list("scenes/dev")) names.emplace_back(stemOf(path));
  return names;
}

// For example, "test_anim" gives "dev/test_anim".
std::string DebugLogin::sceneOf(std::string_view test_scene) { return joinPath("dev", test_scene); }

void DebugLogin::boot(std::string_view test_scene) {
  installLocalContent();
  AppInit::boot(sceneOf(test_scene));
}

void DebugLogin::onOpen(Ref<SceneObject> button) { Scenes::load(sceneOf(button->name())); }

void DebugLogin::onPlay() { Scenes::load(Global::SCENE_TITLE_NAME); }

void BootBeginScene::onCreate() {
  // The indicator is optional; without one, onFirstFrame still goes on to the menu.
  if (!m_connecting) return;
  if (!m_connecting->activeSelf()) {
    m_connecting->setActive(true);
    if (const Ref<Widget> picture = m_connecting->getComponent<Widget>())
      picture->set_enabled(true);
  }
  if (const Ref<Animation> spin = m_connecting->getComponent<Animation>()) spin->play();
}

void BootBeginScene::onFirstFrame() {
  if (m_connecting) m_connecting->setActive(false);
  Scenes::load(DebugLogin::sceneOf("DebugLogin"));
}
