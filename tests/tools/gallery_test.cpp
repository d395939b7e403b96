#include "gallery/gallery.h"

#include "engine/anim/animation.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/templates/template.h"
#include "support/world_test.h"
#include "ui/sliding/ui_in_out.h"

namespace {

using Gallery = WorldTest;

// Scenes whose content comes only from the server's replies, once drawn as a flat colour or an
// empty frame.
const std::set<std::string, std::less<>> kServedScenes = {"scenes/CardInve",
                                                          "scenes/ChatSelect",
                                                          "scenes/FusionRe",
                                                          "scenes/DeckSl",
                                                          "scenes/Home",
                                                          "scenes/Profile",
                                                          "scenes/StageInfo",
                                                          "scenes/StageSl",
                                                          "scenes/StageSt",
                                                          "scenes/TeamSlPl",
                                                          "scenes/TeamSlSt",
                                                          "scenes/TowerQuestEntry",
                                                          "scenes/TowerQuestRanking",
                                                          "scenes/TowerQuestSelect"};

// The share of the picture, on a coarse grid, that its commonest colour covers.
double commonestColourShare(const Image& image) {
  constexpr int32_t kGrid = 8;
  std::map<std::tuple<uint8_t, uint8_t, uint8_t>, int32_t> counts;
  int32_t total = 0;
  for (int32_t y = 0; y < image.height; y += kGrid) {
    for (int32_t x = 0; x < image.width; x += kGrid) {
      const Color32 pixel = image.at(x, y);
      ++counts[{pixel.r, pixel.g, pixel.b}];
      ++total;
    }
  }
  int32_t most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  return total == 0 ? 1 : static_cast<double>(most) / total;
}

// A template's faults, such as an unbound field, are logged as errors, which fail the test. A
// screen that fills from replies shows its content, not a flat colour or a bare frame.
TEST_F(Gallery, EveryTemplateLoadsAndEveryExhibitRuns) {
  const auto exhibits = gallery::collectExhibits();
  ASSERT_FALSE(exhibits.empty());
  std::set<std::string, std::less<>> drawn;
  for (const auto& [name, setUp] : exhibits) {
    SCOPED_TRACE(name);
    gallery::present(setUp);
    if (!kServedScenes.contains(name)) continue;
    drawn.insert(name);
    EXPECT_LT(commonestColourShare(Graphics::capture()), 0.5) << name << " is nearly flat";
  }
  EXPECT_EQ(drawn, kServedScenes);
}

TEST_F(Gallery, ReportsAFaultyTemplateByFileAndLine) {
  Resources::add("ui/Faulty.xml", "<Object>\n<Sprite sprite='Missing_00'/></Object>");
  expectError("ui/Faulty.xml:2");
  gallery::present(gallery::collectExhibits().at("ui/Faulty"));
}

// A part slides with the first clips whose names hold "In" and "Out", and its screen waits for the
// clip's end, so it needs both, and clips that end.
TEST_F(Gallery, EverySlidingPartHasClipsToComeInAndGoOutThatEnd) {
  const auto faultsOf = [](Ref<SceneObject> part) {
    std::vector<std::string> faults;
    const Ref<Animation> animation = part->getComponent<Animation>();
    for (const std::string_view way : {"In", "Out"}) {
      std::vector<Ref<AnimationState>> clips;
      if (animation) clips = animation->states();
      const auto clip = std::ranges::find_if(
          clips, [&](const auto& state) { return state->name().find(way) != std::string::npos; });
      if (clip == clips.end()) {
        faults.push_back(fmt::format("{}: no {} clip", part->name(), way));
      } else if ((*clip)->wrap == Wrap::Loop || (*clip)->wrap == Wrap::PingPong) {
        faults.push_back(fmt::format("{}: {} never ends", part->name(), (*clip)->name()));
      }
    }
    return faults;
  };
  std::vector<std::string> faults;
  gallery::present([&](gallery::Stage&) {
    for (const auto& [name, setUp] : gallery::collectExhibits()) {
      if (name.starts_with("skin/")) continue;
      const Ptr<Template> found = Resources::store().resolve<Template>(name);
      if (!found) continue;
      std::vector<Ref<SceneObject>> parts;
      const auto add = [&](const auto& slides) {
        for (const auto& slide : slides) {
          if (std::ranges::count(parts, slide->object()) == 0) parts.push_back(slide->object());
        }
      };
      add(found->root()->getComponentsInChildren<UI_InOut>(Search::All));
      add(found->root()->getComponentsInChildren<UI_InOutObject>(Search::All));
      for (const Ref<SceneObject>& part : parts) {
        for (const std::string& fault : faultsOf(part))
          faults.push_back(fmt::format("{} {}", name, fault));
      }
    }
  });
  EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
