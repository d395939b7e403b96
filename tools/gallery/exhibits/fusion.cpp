/*
 * Shows the fusion result windows for a sphere and a buddy growing from level 1. Each takes a row
 * from the loaded tables, builds a record for before and after, and lets the window play the
 * change between them. With an empty table the exhibit ends without showing a window.
 */
#include "fusion/result/gear_fusion_result.h"
#include "gallery/gallery.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/sphere_tables.h"

namespace gallery {
namespace {

void loadTables(Stage& stage) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
}

// A sphere that rose two levels and a half, or to its highest.
const Exhibit kSphere("03_UI_Assets/FusionRe/FusionRe_SphereWindow", [](Stage& stage) {
  loadTables(stage);
  const auto& spheres = SphrContainer::Instance()->datacontainer();
  if (spheres.empty()) return;
  // Takes the sphere with the highest top level, the first one on a tie. The check above matters
  // here, as an empty table has no element to dereference.
  const auto& [sphrid, row] = *std::ranges::max_element(
      spheres, {}, [](const auto& entry) { return entry.second->max_level; });
  const proto::SphrInfo before{.sphrid = sphrid, .lv = 1, .next_lv_exp = 80, .now_lv_exp = 20};
  // Level 1 with 20 of 100 experience to level 3 with 70 of 100 makes the two and a half levels. A
  // sphere that ends at level 2 is held there.
  const proto::SphrInfo after{
      .sphrid = sphrid, .lv = std::min(row->max_level, 3), .next_lv_exp = 30, .now_lv_exp = 70};
  const auto window =
      stage.show<fusion::SphereFusionResult>("03_UI_Assets/FusionRe/FusionRe_SphereWindow");
  // The window is initialised before the effect starts, here and for the buddy.
  window->initialize();
  window->startEffect(before, after, false, {}, {});
  stage.wait(0.6);
});

// A buddy that gained four levels, or reached its highest.
const Exhibit kBuddy("03_UI_Assets/FusionRe/FusionRe_BuddyWindow", [](Stage& stage) {
  loadTables(stage);
  const auto& buddies = BuddyDataContainer::Instance()->datacontainer();
  if (buddies.empty()) return;
  const auto& [buddyid, row] = *buddies.begin();
  const proto::BuddyInfo before{.buddyid = buddyid, .lv = 1, .next_lv_exp = 50, .now_lv_exp = 0};
  // Five is four levels above the start; a lower top level caps it.
  const proto::BuddyInfo after{
      .buddyid = buddyid, .lv = std::min(row->lv_max, 5), .next_lv_exp = 88, .now_lv_exp = 12};
  const auto window =
      stage.show<fusion::BuddyFusionResult>("03_UI_Assets/FusionRe/FusionRe_BuddyWindow");
  window->initialize();
  window->startEffect(before, after, false, {}, {});
  stage.wait(0.6);
});

}  // namespace
}  // namespace gallery
