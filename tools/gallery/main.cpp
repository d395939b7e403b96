// Usage: dravel_gallery FOLDER [FILTER]

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "gallery/gallery.h"

namespace {

// Must match the count of the Repeat in kSheet, whose cells are named Cell0 to Cell8.
constexpr size_t kPicturesPerSheet = 9;
// The cells start inactive, so a last sheet with fewer pictures leaves the rest blank.
constexpr std::string_view kSheet = R"(
  <Object>
    <Sprite sprite="Cmn_White_00" color="ink" size="1136 640"/>
    <Grid columns="3" gap="4">
      <Repeat count="9">
        <Object name="Cell{i}" box="370 208" active="false">
          <TextureWidget size="342 192" y="8"/>
          <Label fontSize="12" y="-97" width="342" shrink="true"/>
        </Object>
      </Repeat>
    </Grid>
  </Object>)";

struct Picture {
  std::string name;
  Image image;
};

// At twice the screen's size, so that small text stays readable.
Image drawContactSheet(const std::vector<Picture>& pictures) {
  gallery::present([&](gallery::Stage& stage) {
    Screen::setSize(2 * Screen::kDefaultWidth, 2 * Screen::kDefaultHeight);
    const Ref<SceneObject> sheet = stage.showXml(kSheet);
    for (size_t i = 0; i < pictures.size(); ++i) {
      const Ref<SceneObject> cell = sheet->findDescendant(fmt::format("Cell{}", i));
      cell->setActive(true);
      cell->getComponentInChildren<TextureWidget>()->set_texture(
          makePtr<Texture>(pictures[i].image));
      cell->getComponentInChildren<Label>()->set_text(pictures[i].name);
    }
  });
  Image image = Graphics::capture();
  // Set back only after the capture, so that the exhibits that follow are drawn at the normal
  // size.
  Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  return image;
}

void drawAll(const std::string& folder, std::string_view filter) {
  auto exhibits = gallery::collectExhibits();
  std::erase_if(exhibits, [&](const auto& named) {
    return findIgnoreCase(named.first, filter) == filter.npos;
  });
  if (exhibits.empty()) fail("Nothing is named like \"{}\"", filter);

  const auto save = [&](const Image& image, std::string_view name) {
    // Slashes would mean folders: "scenes/dev/PuppetDemo" is saved as "scenes-dev-PuppetDemo.png".
    const std::string file = joinPath(folder, replaceAll(name, "/", "-") + ".png");
    image.savePng(file);
    fmt::print("{}\n", file);
  };
  std::vector<Picture> pending;
  int32_t sheets = 0;
  for (const auto& [name, setUp] : exhibits) {
    gallery::present(setUp);
    save(pending.emplace_back(Picture{name, Graphics::capture()}).image, name);
    const bool isLast = name == exhibits.rbegin()->first;
    // A sheet is drawn when it is full or the exhibits end, so 20 exhibits give sheets of 9, 9 and
    // 2. A single exhibit gets none. The exchange empties `pending` for the next sheet.
    if (exhibits.size() > 1 && (pending.size() == kPicturesPerSheet || isLast)) {
      save(drawContactSheet(std::exchange(pending, {})), fmt::format("_sheet{:02}", ++sheets));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A failing exhibit does not stop the run. Its error passes through the log sink, which
  // remembers it for the exit code.
  bool hasFailed = false;
  setLogSink([&](LogLevel level, std::string_view line) {
    hasFailed |= level == LogLevel::Error;
    fmt::print(stderr, "{}\n", line);
  });
  const TemporaryFolder data;
  Paths::setDataFolder(data.path());
  guarded([&] {
    if (argc != 2 && argc != 3) fail("Usage: dravel_gallery FOLDER [FILTER]");
    drawAll(argv[1], argc == 3 ? argv[2] : "");
  });
  // The world is cleared while the temporary data folder still exists, and the sink is removed
  // before the flag it refers to goes out of scope.
  World::reset();
  setLogSink(nullptr);
  return hasFailed ? 1 : 0;
}
