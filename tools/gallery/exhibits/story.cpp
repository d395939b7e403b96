#include "gallery/gallery.h"
#include "shared/masterdata/data_container.h"
#include "story/stage/character_image.h"

// The pictures of a story's speakers, as its scripts set them.
namespace gallery {
namespace {

// A picture's size, topic and two kinds, and the face over it, as a script's SetChr gives them.
SetUp speaker(std::string_view name, std::array<int32_t, 5> picture) {
  return [name, picture](Stage& stage) {
    DataContainer::Initialize();
    while (!DataContainer::initialized()) stage.wait(0.1);
    const auto [size, topic, kind1, kind2, face] = picture;
    const Ref<ui::story::CharacterImage> image = stage.show<ui::story::CharacterImage>(name);
    // The story stands its speakers on the bottom of the screen.
    image->object()->set_localPosition({0, -320, 0});
    image->setChr(size, topic, kind1, kind2, face);
    stage.wait(0.5);
  };
}

constexpr std::array kFigure{70, 50, 1, 0, 0};
constexpr std::array kBustPicture{71, 40, 1, 0, 0};
constexpr std::array kEnemy{10, 10, 7, 1, 0};

const Exhibit kFigureLarge("03_UI_Assets/Story/Story_Chr01",
                           speaker("03_UI_Assets/Story/Story_Chr01", kFigure));
const Exhibit kBust("03_UI_Assets/Story/Story_Chr02",
                    speaker("03_UI_Assets/Story/Story_Chr02", kBustPicture));
const Exhibit kEnemyLarge("03_UI_Assets/Story/Story_Chr10",
                          speaker("03_UI_Assets/Story/Story_Chr10", kEnemy));

}  // namespace
}  // namespace gallery
