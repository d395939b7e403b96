#include "collection/cardinfo/how_to_get_card_window.h"
#include "gallery/gallery.h"
#include "ui/factory/ui_mgr.h"

namespace gallery {
namespace {

using enum HOW_TO_GET_CARD_TYPE;
using ui::cardinfo::CardInfoHowToGetCardWindow;

// Every kind of row: a note, an evolution, summons with a name too long for its button, and a
// tower that is not open yet.
const std::string kHowToGet = UIMgr::getAssetPath("CardInfo_HowtoGet");
const Exhibit kHowToGetRows(kHowToGet, [](Stage& stage) {
  const Ref<CardInfoHowToGetCardWindow> window = stage.show<CardInfoHowToGetCardWindow>(kHowToGet);
  window->addHints(
      {{HAVE, {}, 10045001, "Garrow"},
       {NORMAL_EVOLUTION, {}, 10002001, ""},
       {GACHA, {}, 201, "Crystal Summon"},
       {GACHA, {}, 202, "The Grand Festival of the Starry Circle: Twilight Allies Return"},
       {TEAMBATTLE, HOW_TO_GET_CARD_SUB_TYPE::TOWER_IMPOSSIBLE, 1, "Spire of Ash"}},
      ui::cardinfo::OPEN_TYPE::SINGLE_OPEN);
  window->fill();
  stage.wait(0.8);
});

}  // namespace
}  // namespace gallery
