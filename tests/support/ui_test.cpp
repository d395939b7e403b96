/*
 * Installs the local content, builds and names the UI root, then looks up the centre anchor that
 * `show` takes as parent.
 */
#include "support/ui_test.h"

#include "assets/local_content.h"
#include "engine/templates/template.h"
#include "shared/global/global.h"

UiTest::UiTest() {
  installLocalContent();
  Template::parse("<UiRoot/>")->instantiate()->set_name(std::string(Global::UI_ROOT_NAME));
  center = Global::getAnchor(Global::ANCHOR::C);
}

Ref<SceneObject> UiTest::show(std::string_view xml) {
  return Template::parse(xml)->instantiate(center);
}
