/*
 * Builds the world for each picture and gathers what there is to show. Exhibits and families enter
 * two registries before main runs; collectExhibits then adds an entry for every template file that
 * has no exhibit of its own. present() resets the world, builds a Stage and runs one set-up on it,
 * leaving the world ready to be captured. Time passes only in Stage::wait, which steps the world
 * in fixed frames, so a set-up must wait for whatever needs frames to load, move or settle.
 */
#include "gallery/gallery.h"

#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/templates/template.h"
#include "engine/widgets/widget.h"
#include "fx/game/effect_path.h"
#include "shared/text/str_table.h"

namespace gallery {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// Long enough for the clips that play by themselves to bring their objects in.
constexpr double kSettleSeconds = 0.5;
constexpr Color kStudioColor{0.10f, 0.15f, 0.28f, 1};

// A static inside a function exists from the first call on. Exhibits in other files register
// during initialisation, whose order across files is not fixed, so a plain global might not be
// constructed yet.
std::map<std::string, SetUp>& registered() {
  static std::map<std::string, SetUp> exhibits;
  return exhibits;
}

std::vector<std::pair<ExhibitFamily::Takes, ExhibitFamily::FamilySetUp>>& families() {
  static std::vector<std::pair<ExhibitFamily::Takes, ExhibitFamily::FamilySetUp>> all;
  return all;
}

// The paths of all assets, built in and downloadable.
std::vector<std::string> assetPaths() {
  // A bundled asset is named by what follows its bundle's folder: "bundles/a.dat/ui/Belt.xml"
  // becomes "ui/Belt.xml", the form that built-in assets have already.
  constexpr std::string_view kBundleFolder = ".dat/";
  std::vector<std::string> paths = Resources::list("");
  for (const std::string& path : listFiles(joinPath(Paths::content(), "bundles"), Depth::All)) {
    const size_t bundle = path.find(kBundleFolder);
    paths.push_back(bundle == path.npos ? path : path.substr(bundle + kBundleFolder.size()));
  }
  return paths;
}

Ptr<Template> loadTemplate(std::string_view name) {
  const auto found = Resources::store().resolve<Template>(name);
  if (!found) fail("There is no template \"{}\"", name);
  return found;
}

bool isTemplateFile(std::string_view path) {
  // An effect shows only in mid-play: exhibits/effects.cpp.
  if (path.starts_with(EFFECT_ASSETS_PATH)) return false;
  return path.ends_with(".xml") && !path.starts_with("skin/") && !path.starts_with("clips/");
}

// Game components expect their managers and their data, and would fail without them.
void removeGameComponents(Ref<SceneObject> root) {
  // typeid looks at the object itself, not at the type of the reference, so a game class that
  // extends an engine component is removed too.
  for (const Ref<Component>& component : root->getComponentsInChildren<Component>(Search::All)) {
    if (!typeName(typeid(*component)).starts_with("engine::")) destroyNow(component);
  }
}

// A part that was made to hang from another anchor would be cut off by the screen's edge.
void bringIntoView(Ref<SceneObject> holder) {
  // Both corners start at the holder's origin, so the box always includes it.
  Vec2 low(0), high(0);
  for (const Ref<Widget>& widget : holder->getComponentsInChildren<Widget>()) {
    const Rect box = widget->localBounds();
    for (const Vec3& corner :
         {Vec3(box.x, box.y, 0), Vec3(box.x + box.width, box.y + box.height, 0)}) {
      const Vec2 point(holder->worldToLocal(widget->object()->localToWorld(corner)));
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
  }
  const Vec2 half(Global::UISCREEN_W_HALF(), Global::UISCREEN_H_HALF());
  // Too large to fit either way. Past this point the lower limit of the clamp below cannot exceed
  // the upper one.
  if (high.x - low.x > 2 * half.x || high.y - low.y > 2 * half.y) return;
  // Moves the holder by the least that helps, and not at all if everything is in view. With a half
  // width of 568 and a box from -100 to 700, x may lie between -468 and -132, so 0 becomes -132
  // and the right edge lands on 568.
  holder->set_localPosition(Vec3(glm::clamp(Vec2(0), -half - low, half - high), 0));
}

}  // namespace

Stage::Stage() {
  installLocalContent();
  StaticStrTable::initialize(Global::LANGUAGE::JP);
  StrTable::initialize(Global::LANGUAGE::JP);
  while (fileLoader().isLoading()) wait(kFrameSeconds);

  m_uiRoot = Template::parse("<UiRoot/>")->instantiate();
  m_uiRoot->set_name(std::string(Global::UI_ROOT_NAME));
  center = Global::getAnchor(Global::ANCHOR::C);
  // Comes last, as showXml hangs its instance from `center`, which is found only once the UI root
  // stands.
  m_backdrop = showXml("<Backdrop z='700'/>");
}

Ref<SceneObject> Stage::show(std::string_view templateName) {
  return loadTemplate(templateName)->instantiate(center);
}

Ref<SceneObject> Stage::showXml(std::string_view xml) {
  return Template::parse(xml)->instantiate(center);
}

void Stage::showStill(std::string_view templateName) { showStill(templateName, {}); }

// Looks at the template before making an instance, since its kind decides where the instance goes:
// a scene with a camera replaces the UI root, a model stands free in the world, and anything else
// hangs from the center.
void Stage::showStill(std::string_view templateName, const std::vector<std::string>& shown) {
  const auto source = loadTemplate(templateName);
  const Ref<SceneObject> root = source->root();
  const bool hasCamera = bool(root->getComponentInChildren<Camera>(Search::All));
  const bool isScene = hasCamera && templateName.starts_with("scenes/");
  if (isScene) destroyNow(m_uiRoot);
  // A model, a stage or a machine stands in the world, not on the screen.
  const bool isModel = !hasCamera && root->getComponentInChildren<Renderer>(Search::All) &&
                       !root->getComponentInChildren<Widget>(Search::All);

  const Ref<SceneObject> holder =
      SceneObject::create("Exhibit", isScene || isModel ? nullptr : center);
  // The holder stays inactive until the named parts are shown and the game's components are gone,
  // so those never get to run.
  holder->setActive(false);
  source->instantiate(holder)->setActive(true);
  for (const std::string& name : shown) {
    const Ref<SceneObject> part = holder->findDescendant(name);
    if (!part) fail("{} has no {}", templateName, name);
    part->setActive(true);
  }
  removeGameComponents(holder);
  holder->setActive(true);
  if (isModel) frame(holder);
  wait(kSettleSeconds);
  // Measured after the wait, so that objects brought in by clips count as well.
  if (!isScene && !isModel) bringIntoView(holder);
}

void Stage::frame(Ref<SceneObject> holder) {
  wait(kFrameSeconds);
  // Starts empty rather than at the origin, so a model that stands far from it is still framed
  // tightly.
  std::optional<Bounds> around;
  for (const Ref<Renderer>& renderer : holder->getComponentsInChildren<Renderer>()) {
    if (dynamic_cast<const ParticleSystem*>(renderer.get())) continue;
    const Bounds box = renderer->bounds();
    around = around ? Bounds::around(std::array{around->min(), around->max(), box.min(), box.max()})
                    : box;
  }
  const Bounds box = around.value_or(Bounds{{0, 1, 0}, {1, 1, 1}});
  constexpr float kFieldOfView = 30;
  // Far enough for the whole box, a little from above and from the right.
  const float radius = std::max(glm::length(box.extents), 0.25f);
  // Half the field of view spans the radius. For extents of (1, 1, 1) the radius is 1.73 and the
  // distance about 6.1; the near plane is then at most 0.31 and the far one at least 24.6.
  const float distance = radius / std::tan(glm::radians(kFieldOfView / 2)) * 0.95f;
  const Vec3 from = box.center + glm::normalize(Vec3(0.35f, 0.3f, 1)) * distance;
  const Ref<Camera> camera = lookAt(box.center, from);
  camera->fieldOfView = kFieldOfView;
  camera->nearClip = std::min(camera->nearClip, distance / 20);
  camera->farClip = std::max(camera->farClip, distance * 4);
}

Ref<Camera> Stage::lookAt(Vec3 target, Vec3 from) {
  m_backdrop->setActive(false);
  const Ref<SceneObject> eye = Template::parse("<MainCamera/>")->instantiate();
  eye->set_name(std::string(Global::MAIN_CAMERA_NAME));
  eye->set_position(from);
  eye->lookAt(target);
  const Ref<Camera> camera = eye->getComponent<Camera>();
  camera->backgroundColor = kStudioColor;
  return camera;
}

void Stage::wait(double seconds) {
  // Only whole frames run, rounded to the nearest: 0.5 seconds are 15 frames, 0.1 are 3, and 0.01
  // runs none.
  for (int32_t frame = 0; frame < roundToInt(seconds / kFrameSeconds); ++frame) {
    Background::settle();
    World::step(kFrameSeconds);
  }
}

Exhibit::Exhibit(std::string name, SetUp setUp) {
  registered()[std::move(name)] = std::move(setUp);
}

ExhibitFamily::ExhibitFamily(Takes takes, FamilySetUp setUp) {
  families().emplace_back(std::move(takes), std::move(setUp));
}

std::map<std::string, SetUp> collectExhibits() {
  // Starting from the registered exhibits gives them precedence, as emplace leaves an existing
  // name alone. Among families, the first that accepts the name wins.
  std::map<std::string, SetUp> exhibits = registered();
  for (const std::string& path : assetPaths()) {
    if (!isTemplateFile(path)) continue;
    const std::string name(withoutExtension(path));
    const auto family =
        std::ranges::find_if(families(), [&](const auto& each) { return each.first(name); });
    if (family == families().end()) {
      exhibits.emplace(name, [name](Stage& stage) { stage.showStill(name); });
    } else {
      exhibits.emplace(name, [name, setUp = family->second](Stage& stage) { setUp(stage, name); });
    }
  }
  return exhibits;
}

// The world outlives the Stage, so the caller can capture it afterwards. If a set-up fails, its
// remaining steps are skipped, and the next call starts from a reset world.
void present(const SetUp& setUp) {
  World::reset();
  guarded([&] {
    Stage stage;
    setUp(stage);
    Stage::wait(kFrameSeconds);
  });
}

}  // namespace gallery
