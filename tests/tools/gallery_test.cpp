#include "gallery/gallery.h"

#include "engine/io/resources.h"
#include "support/world_test.h"

namespace {

using Gallery = WorldTest;

// A template's faults, such as an unbound field, are logged as errors, which fail the test.
TEST_F(Gallery, EveryTemplateLoadsAndEveryExhibitRuns) {
  const auto exhibits = gallery::collectExhibits();
  ASSERT_FALSE(exhibits.empty());
  for (const auto& [name, setUp] : exhibits) {
    SCOPED_TRACE(name);
    gallery::present(setUp);
  }
}

TEST_F(Gallery, ReportsAFaultyTemplateByFileAndLine) {
  Resources::add("ui/Faulty.xml", "<Object>\n<Sprite sprite='Missing_00'/></Object>");
  expectError("ui/Faulty.xml:2");
  gallery::present(gallery::collectExhibits().at("ui/Faulty"));
}

}  // namespace
