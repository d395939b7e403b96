#include "gallery/gallery.h"
#include "models/puppet/lapp_model.h"

namespace gallery {
namespace {

// The title as it waits for a touch: its picture, the logo and the prompt.
const Exhibit kTitle("scenes/Title", [](Stage& stage) {
  stage.showStill("scenes/Title", {"Title_TitleBase", "Title_Touch_Screen"});
  Stage::wait(2.5);
});

// The developers' first scene, as it starts the game: its spinner turns.
const Exhibit kBootBegin("scenes/dev/BootBeginScene", [](Stage& stage) {
  stage.showStill("scenes/dev/BootBeginScene", {"m_connecting"});
  Stage::wait(0.5);
});

// The puppet test as it opens, on its first puppet.
const Exhibit kPuppetDemo("scenes/dev/PuppetDemo", [](Stage& stage) {
  const auto model =
      stage.showXml(R"(<Object component="LAppModel" scale="512"/>)")->getComponent<LAppModel>();
  model->load("Puppet/selvi/selvi.model.json");
  Stage::wait(1);
});

}  // namespace
}  // namespace gallery
