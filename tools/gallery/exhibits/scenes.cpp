#include "gallery/gallery.h"

namespace gallery {
namespace {

// The title as it waits for a touch: its picture, the logo and the prompt.
const Exhibit kTitle("scenes/Title", [](Stage& stage) {
  stage.showStill("scenes/Title", {"Title_TitleBase", "Title_Touch_Screen"});
  Stage::wait(2.5);
});

}  // namespace
}  // namespace gallery
