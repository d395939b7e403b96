/*
 * Turns a test's wishes into finger input and frames. A target is resolved to the objects it may
 * mean, each becomes a spot with a point and perhaps an obstacle, and the best free spot is where
 * the finger goes down. Actions feed the input first and then run a frame so that the game takes
 * it in. Waiting goes through one loop that runs frames until a condition holds or patience runs
 * out, and a failed wait ends in a report, a picture and an exception. Between press and release
 * the finger's position is kept, in pixels.
 */
#include "support/player.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/io/paths.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/ui_root.h"

namespace {

constexpr int32_t kFinger = 0;
// Labels fainter than this count as unseen, so a text that is fading out stops being found shortly
// before it is gone.
constexpr float kFaintestAlpha = 0.1f;
// A target that never comes to rest is touched after this many frames within reach.
constexpr int kMostFramesToSettle = 45;
constexpr int kDragFrames = 10;
constexpr int kRestFrames = 6;
constexpr int kFlickFrames = 3;

// One thing that a target names, as a finger finds it.
struct Spot {
  Vec2 point;
  // Empty when a touch reaches it.
  std::string obstacle;
  bool responds = false;
  // How far up the tree its collider was found.
  int32_t remoteness = 0;
};

std::string plainText(const Label& label) {
  return std::string(trim(replaceAll(stripMarkup(label.text()), "\n", " ")));
}

// Gives the pixel position of a point on the object, or nothing if the object is inactive, has no
// camera for its layer, is clipped by a panel or lies outside the camera's rectangle.
std::optional<Vec2> onScreen(const SceneObject& object, Vec3 localPoint) {
  const Ref<Camera> camera = Camera::forLayer(object.layer());
  const Vec3 world = object.localToWorld(localPoint);
  if (!camera || !object.activeInHierarchy() || !Panel::showsPoint(object, world)) return {};
  const Vec2 point = camera->worldToScreen(world);
  return camera->pixelRect().contains(point) ? std::optional(point) : std::nullopt;
}

std::optional<Vec2> middleOf(const Widget& widget) {
  return onScreen(*widget.object(), Vec3(widget.localBounds().center(), 0));
}

// Prefers the middle of the widget, then that of the first collider below the object, and falls
// back on the object's origin.
std::optional<Vec2> middleOf(const SceneObject& object) {
  if (const Ref<Widget> widget = object.getComponent<Widget>()) return middleOf(*widget);
  const Ref<BoxCollider> collider = object.getComponentInChildren<BoxCollider>();
  return collider ? onScreen(*collider->object(), collider->center) : onScreen(object, {});
}

// A long text in a scrolling box may show only its first or its last line.
bool isVisible(const Label& label) {
  const SceneObject& object = *label.object();
  const Vec3 scale = object.worldScale();
  if (!label.enabled() || label.finalAlpha() < kFaintestAlpha || scale.x * scale.y == 0)
    return false;
  const Rect bounds = label.localBounds();
  // The second and third points lie half a unit inside the upper and lower edge, so that they
  // still fall on the text's own box.
  return middleOf(label) || onScreen(object, {bounds.center().x, bounds.max().y - 0.5f, 0}) ||
         onScreen(object, {bounds.center().x, bounds.y + 0.5f, 0});
}

std::vector<Ref<Label>> visibleLabels() {
  std::vector<Ref<Label>> labels = SceneObject::findComponents<Label>();
  std::erase_if(labels,
                [](Ref<Label> label) { return label->text().empty() || !isVisible(*label); });
  return labels;
}

// An inactive object ends the search of its whole branch.
void collectNamed(Ref<SceneObject> tree, std::string_view path,
                  std::vector<Ref<SceneObject>>& found) {
  if (!tree->activeInHierarchy()) return;
  const std::string name = replaceAll(tree->name(), "(Clone)", "");
  // The leading slash makes the match start at a whole name: "Footer/Back" fits "Root/Footer/Back"
  // but not "Root/BigFooter/Back".
  const std::string ending = "/" + replaceAll(path, "(Clone)", "");
  // The name is compared first, which spares most objects the building of their full path.
  if (ending.ends_with(name) && ("/" + replaceAll(tree->path(), "(Clone)", "")).ends_with(ending)) {
    found.push_back(tree);
  }
  for (const Ref<SceneObject>& child : tree->children()) collectNamed(child, path, found);
}

std::vector<Ref<SceneObject>> objectsCalled(std::string_view words) {
  std::vector<Ref<SceneObject>> found;
  for (const Ref<Label>& label : visibleLabels()) {
    if (plainText(*label) == words) found.push_back(label->object());
  }
  // Names are tried only when no visible label has exactly these words, so a text on screen wins
  // over an object that happens to be called the same.
  if (!found.empty()) return found;
  for (const Ref<SceneObject>& root : Scenes::allRoots()) collectNamed(root, words, found);
  return found;
}

// The colliders that are meant to take a touch on the object, switched on or not: the closest in
// the tree that lie under the point.
std::vector<Ref<BoxCollider>> ownColliders(Ref<SceneObject> object, Spot& spot) {
  const Ray ray = Camera::forLayer(object->layer())->screenPointToRay(spot.point);
  // Climbs from the object towards the root and stops at an anchor or a camera, beyond which
  // colliders belong to other parts of the screen. A label inside a button typically finds nothing
  // at its own level and the button's collider one level up, for a remoteness of 1.
  for (; object && !object->getComponent<Camera>(); object = object->parent(), ++spot.remoteness) {
    if (object->getComponent<Anchor>()) break;
    std::vector<Ref<BoxCollider>> colliders = object->getComponentsInChildren<BoxCollider>();
    std::erase_if(colliders, [&](Ref<BoxCollider> collider) { return !collider->intersect(ray); });
    if (!colliders.empty()) return colliders;
  }
  return {};
}

Spot spotOf(Ref<SceneObject> object) {
  const std::optional<Vec2> point = middleOf(*object);
  if (!point) return {.obstacle = object->path() + " is hidden or off the screen"};
  Spot spot{.point = *point};
  const std::vector<Ref<BoxCollider>> own = ownColliders(object, spot);
  const Ref<BoxCollider> hit = Pointer::raycast(*point);
  // One enabled collider is enough; the object counts as disabled only if all of its own are off.
  const bool isOn = std::ranges::any_of(own, [](auto collider) { return collider->enabled(); });
  // A list takes the touches of its rows, and passes them on.
  const bool isReached =
      hit ? std::ranges::count(own, hit) != 0 || object->isChildOf(hit->object()) : own.empty();
  // Checked before the cover, because a touch passes through a disabled collider and whatever lies
  // behind it would be blamed.
  if (!own.empty() && !isOn) {
    spot.obstacle = own.front()->object()->path() + " is disabled";
  } else if (!isReached) {
    spot.obstacle = hit ? "it is covered by " + hit->object()->path() : "no touch reaches it";
  }
  spot.responds = hit && respondsToTouch(*hit->object());
  return spot;
}

// Screen y grows upwards, so it is negated to put the top first. Rounding to whole pixels keeps a
// row together: (300, 500.3) and (100, 499.8) both lie at 500, and x puts the second one first.
bool inReadingOrder(const Spot& a, const Spot& b) {
  return std::pair(-std::round(a.point.y), a.point.x) <
         std::pair(-std::round(b.point.y), b.point.x);
}

// Beside the folders of all the build's presets.
std::filesystem::path screenshotFile(std::string_view name) {
  const std::filesystem::path preset = std::filesystem::path(Paths::content()).parent_path();
  return preset.parent_path() / "screenshots" / fmt::format("{}.png", name);
}

// Offsets are given in UI units and fingers move in pixels: a screen 1440 high over a root 720
// high gives 2. Without a UI root, units are pixels.
float pixelsPerUiUnit() {
  const Ref<UIRoot> root = SceneObject::findComponent<UIRoot>();
  return root ? Screen::size().y / root->screenSize().y : 1;
}

}  // namespace

bool respondsToTouch(const SceneObject& object) {
  return std::ranges::any_of(object.ownedComponents(), [](const auto& component) {
    const ComponentType& type = component->componentType();
    return type.findHandler("OnClick") || type.findHandler("OnPress") ||
           type.findHandler("OnSelect");
  });
}

// Works on a copy, so one target can be kept and asked for several places.
Target Target::nth(int32_t index) const {
  Target chosen = *this;
  chosen.m_index = index;
  return chosen;
}

std::string Target::describe() const {
  if (const auto* words = std::get_if<std::string>(&m_what)) return '"' + *words + '"';
  const auto* object = std::get_if<Ref<SceneObject>>(&m_what);
  return object && *object ? (*object)->name() : "the target";
}

// Looks once and runs no frame. The result has either a point or an obstacle.
Player::Aim Player::aimAt(const Target& target) {
  // A bare point is taken as it is, without asking what lies there.
  if (const Vec2* point = std::get_if<Vec2>(&target.m_what)) return {.point = *point};
  std::vector<Spot> spots;
  if (const auto* words = std::get_if<std::string>(&target.m_what)) {
    for (const Ref<SceneObject>& object : objectsCalled(*words)) spots.push_back(spotOf(object));
  } else if (const Ref<SceneObject> object = std::get<Ref<SceneObject>>(target.m_what)) {
    spots.push_back(spotOf(object));
  }
  if (spots.empty()) return {.obstacle = "nothing on screen has that text or name"};

  // Kept before the blocked spots are dropped, since it is the only reason left to report if none
  // remains. With several matches it is that of the last one found.
  const std::string obstacle = spots.back().obstacle;
  std::erase_if(spots, [](const Spot& spot) { return !spot.obstacle.empty(); });
  if (spots.empty()) return {.obstacle = obstacle};
  // A button is meant before a heading with the same words.
  if (std::ranges::any_of(spots, &Spot::responds)) {
    std::erase_if(spots, [](const Spot& spot) { return !spot.responds; });
  }
  std::ranges::stable_sort(spots, inReadingOrder);
  // Without an index the spot whose collider was found nearest in the tree wins. Equal ones go to
  // the first in reading order, as the sort comes before and the minimum keeps the first.
  if (!target.m_index) return {.point = std::ranges::min(spots, {}, &Spot::remoteness).point};
  // The index counts only the spots left by now: blocked ones are gone, and so are those that do
  // not respond when another does.
  if (*target.m_index < std::ssize(spots)) return {.point = spots.at(*target.m_index).point};
  return {.obstacle = fmt::format("only {} can be touched", spots.size())};
}

void Player::tap(const Target& target, Place place) {
  press(target, place);
  release();
}

void Player::hold(const Target& target, double seconds, Place place) {
  press(target, place);
  wait(seconds);
  release();
}

void Player::drag(const Target& target, Vec2 offset, Place place) {
  press(target, place);
  moveBy(offset, kDragFrames);
  // The finger stays put for some frames with its touch still down, so the drag has no speed left
  // when it is lifted.
  moveBy({}, kRestFrames);
  release();
}

void Player::flick(const Target& target, Vec2 offset, Place place) {
  // The way is split into four equal strides, three in moving frames and one in the frame of the
  // lift. An offset of 400 gives 100 for each, so the finger is still at full speed as it lets go.
  const Vec2 stride = offset / (kFlickFrames + 1.0f);
  press(target, place);
  moveBy(offset - stride, kFlickFrames);
  release(stride);
}

void Player::tapScreen() { tap(Screen::size() / 2.0f); }

void Player::press(const Target& target, Place place) {
  Aim aim;
  int framesInReach = 0;
  // At rest means the same point in two looks with a frame between them, so even a still target
  // costs one frame. Any look that finds it out of reach starts the count again from 0, and at the
  // 46th look in a row a moving target is touched where it is.
  const bool isReady = stepUntil([&] {
    const Aim previous = std::exchange(aim, aimAt(target));
    framesInReach = aim.point ? framesInReach + 1 : 0;
    return aim.point && (aim.point == previous.point || framesInReach > kMostFramesToSettle);
  });
  if (!isReady) giveUp(fmt::format("Cannot touch {}: {}", target.describe(), aim.obstacle), place);
  m_finger = *aim.point;
  InputFeed::press(kFinger, m_finger);
  m_stepFrame();
}

void Player::moveBy(Vec2 offset, int frames) {
  const Vec2 start = m_finger;
  for (int frame = 1; frame <= frames; ++frame) {
    // Each position is reckoned from the start, so rounding does not add up. With an offset of
    // 100, 10 frames and 2 pixels a unit, the finger stands at 20, 40 and so on up to 200.
    m_finger = start + offset * pixelsPerUiUnit() * (static_cast<float>(frame) / frames);
    InputFeed::move(kFinger, m_finger);
    m_stepFrame();
  }
}

void Player::release() {
  InputFeed::lift(kFinger);
  m_stepFrame();
}

// The movement and the lift are both fed before the next frame runs, so the game meets them
// together.
void Player::release(Vec2 offset) {
  m_finger += offset * pixelsPerUiUnit();
  InputFeed::move(kFinger, m_finger);
  release();
}

void Player::type(std::string_view text) {
  // Goes by code points, not bytes, so a letter of several bytes arrives as one edit. All edits
  // are fed before the single frame at the end.
  for (const char32_t character : decodeUtf8(text)) {
    const auto kind = character == U'\b'   ? TextEdit::Kind::Backspace
                      : character == U'\n' ? TextEdit::Kind::Submit
                                           : TextEdit::Kind::Insert;
    InputFeed::edit({kind, encodeUtf8({&character, 1})});
  }
  m_stepFrame();
}

void Player::back() {
  InputFeed::back();
  m_stepFrame();
}

void Player::sees(std::string_view text, Place place) {
  if (!stepUntil([&] { return canSee(text); }))
    giveUp(fmt::format("Never saw \"{}\"", text), place);
}

// Succeeds at the first look without the text, so it does not notice a text that has yet to
// appear. Wait for the text first if its going is what matters.
void Player::doesNotSee(std::string_view text, Place place) {
  if (!stepUntil([&] { return !canSee(text); }))
    giveUp(fmt::format("Still sees \"{}\"", text), place);
}

void Player::waitFor(const std::function<bool()>& condition, std::string_view what, Place place) {
  if (!stepUntil(condition)) giveUp(fmt::format("Waited in vain for {}", what), place);
}

void Player::wait(double seconds) {
  // Frame times add up with small errors: 60 frames of a sixtieth may come to just under a second,
  // and without the slack a 61st would run.
  constexpr double kRoundingSlack = 1e-6;
  const double end = Time::realNow() + seconds - kRoundingSlack;
  while (Time::realNow() < end) m_stepFrame();
}

bool Player::canSee(std::string_view text) const {
  // Line breaks become spaces here as they do in the texts of the labels, or a wanted text with a
  // break would never match.
  const std::string wanted = replaceAll(text, "\n", " ");
  return std::ranges::any_of(visibleTexts(),
                             [&](const std::string& shown) { return containsText(shown, wanted); });
}

bool Player::canTap(const Target& target) const { return aimAt(target).point.has_value(); }

std::vector<std::string> Player::visibleTexts() const {
  std::vector<std::string> texts;
  for (const Ref<Label>& label : visibleLabels()) texts.push_back(plainText(*label));
  return texts;
}

void Player::screenshot(std::string_view name) {
  const std::filesystem::path file = screenshotFile(name);
  std::filesystem::create_directories(file.parent_path());
  Graphics::capture().savePng(file);
}

void Player::giveUp(std::string_view reason, Place place) {
  // A benchmark's set-up plays outside any test.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  // Parameterized tests have slashes in their names, which would otherwise turn into folders in
  // the path.
  const std::string picture = replaceAll(
      test ? fmt::format("failed_{}_{}", test->test_suite_name(), test->name()) : "failed_setup",
      "/", "_");
  const std::string report = fmt::format("{}.\nOn screen: {}\nPicture: {}", reason, visibleTexts(),
                                         screenshotFile(picture).string());
  // Recorded against the line of the test that called the action, and before the picture is drawn,
  // so the report already stands if that fails.
  ADD_FAILURE_AT(place.file_name(), place.line()) << report;
  screenshot(picture);
  // The one exception that ends a test without a second report.
  throw testing::AssertionException(
      {testing::TestPartResult::kFatalFailure, place.file_name(), 0, report.c_str()});
}

// The condition is tried before any frame, so one that already holds costs no time. It is also
// tried once more after the last frame, before the deadline is checked, and with a patience of 0
// it gets exactly one look.
bool Player::stepUntil(const std::function<bool()>& condition) {
  const double deadline = Time::realNow() + patience;
  while (!condition()) {
    if (Time::realNow() >= deadline) return false;
    m_stepFrame();
  }
  return true;
}
