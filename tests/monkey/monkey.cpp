/*
 * Plays the app at random, spoils some of the server's replies, and reads the plan of a run from
 * text. An act is rolled, noted and then carried out through the Player, mostly on controls that a
 * raycast confirms. Apart from it, the Saboteur listens to arriving requests and has the server
 * spoil a few. Both draw from seeded dice, so the number and order of draws belong to what a seed
 * means: one added or moved changes the choices after it.
 */
#include "monkey/monkey.h"

#include <charconv>
#include <sstream>

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

constexpr int32_t kSecondFinger = 1;
// Of API requests; downloads are many to a screen, and would never all get through at that rate.
constexpr int32_t kFaultPercent = 8;
constexpr int32_t kDownloadFaultPercent = 1;

}  // namespace

std::vector<Vec2> Monkey::reachableControls() {
  std::vector<Vec2> points;
  for (const Ref<BoxCollider>& collider : SceneObject::findComponents<BoxCollider>()) {
    const Ref<SceneObject> object = collider->object();
    const Ref<Camera> camera = Camera::forLayer(object->layer());
    if (!camera || !collider->enabled() || !respondsToTouch(*object)) continue;
    const Vec2 middle = camera->worldToScreen(object->localToWorld(collider->center));
    // A control whose middle is off the screen is tried at the nearest edge: on a screen 1000
    // wide, 1010 becomes 999.
    const Vec2 point = glm::clamp(middle, Vec2(1), Screen::size() - 1.0f);
    // The ray must hit this very collider, which drops controls that lie under a window or that
    // the clamped point misses.
    if (Pointer::raycast(point) == collider) points.push_back(point);
  }
  return points;
}

void Monkey::act() {
  // Dice are rolled here only while a text field is open; in the other 40 percent an ordinary
  // gesture follows.
  if (Input::textArea() && m_dice.chance(60)) {
    note("type");
    return typeSomething();
  }

  // Shares of the hundred: 55 taps, 5 holds, 10 strokes, 4 with two fingers, 4 back keys and 22
  // pauses.
  const int32_t roll = m_dice.below(100);
  if (roll < 55) {
    const Vec2 point = aim();
    note(fmt::format("tap {} {}", point.x, point.y));
    m_player.tap(point);
  } else if (roll < 60) {
    const double seconds = m_dice.below(15) / 10.0;
    const Vec2 point = aim();
    note(fmt::format("hold {} {} for {} s", point.x, point.y, seconds));
    m_player.hold(point, seconds);
  } else if (roll < 70) {
    const Vec2 start = aim();
    note(fmt::format("{} from {} {}", roll % 2 ? "drag" : "flick", start.x, start.y));
    // The parity of the same roll decides, without another draw: of 60 to 69, the odd five drag
    // and the even five flick.
    roll % 2 ? m_player.drag(start, stroke()) : m_player.flick(start, stroke());
  } else if (roll < 74) {
    note("two fingers");
    tapWithTwoFingers();
  } else if (roll < 78) {
    note("back");
    m_player.back();
  } else {
    note("wait");
    m_player.wait((1 + m_dice.below(10)) / 10.0);
  }
}

void Monkey::note(std::string act) {
  constexpr size_t kKept = 12;
  m_last_acts.push_back(std::move(act));
  if (m_last_acts.size() > kKept) m_last_acts.pop_front();
}

Vec2 Monkey::aim() {
  const std::vector<Vec2> controls = reachableControls();
  // The empty list must be caught first, as a choice among none would divide by zero in the dice.
  if (controls.empty() || m_dice.chance(15)) return m_dice.within(Screen::size());
  return m_dice.among(controls);
}

Vec2 Monkey::stroke() {
  constexpr Vec2 kReach{400, 300};
  // Shifts the draw to both sides of zero: x runs from -400 to 399, y from -300 to 299.
  return m_dice.within(kReach * 2.0f) - kReach;
}

// The backspaces empty a field of any length that the client allows, as a player who starts over
// does: a refused text (a comma in a name) is never left for good.
void Monkey::typeSomething() {
  // Static and declared before the pieces, because one of them is a view into this string.
  static const std::string kStartOver(64, '\b');
  static const std::string_view kPieces[] = {"Ada",  "Rook", "123456789", "ひかり",
                                             "🙂", " ",    "\"\\",      "[ff0000]",
                                             "{0}",  "%,",   kStartOver,  "\n"};
  m_player.type(m_dice.among(kPieces));
}

// On two controls in the same frames: the way to open two windows at once.
void Monkey::tapWithTwoFingers() {
  // Both places are chosen before either finger is down, so the first press cannot change what the
  // second aims at.
  const Vec2 second = aim();
  m_player.press(aim());
  InputFeed::press(kSecondFinger, second);
  m_player.moveBy({}, 1);
  InputFeed::lift(kSecondFinger);
  m_player.release();
}

Saboteur::Saboteur(SandboxHost& server, uint64_t seed) : m_server(server), m_dice(seed) {
  server.arrived += bind(this, &Saboteur::onRequest);
}

void Saboteur::onRequest(const std::string& path, const std::string& /*body*/) {
  if (!m_dice.chance(path.starts_with("/served/") ? kDownloadFaultPercent : kFaultPercent)) return;
  ++m_fault_count;
  // The fault goes by the last part of the path: "/a/b" gives "b", and a path without a slash is
  // taken whole.
  m_server.inject(path.substr(path.rfind('/') + 1), pickFault());
}

Fault Saboteur::pickFault() {
  static constexpr const char* kGarbled[] = {
      "", "{}", "{\"user\":", "[1,2]", "{\"user\":7}", "\xff\xfe"};
  static const std::vector kCodes = enumValues<SV_ERR>();
  switch (m_dice.below(6)) {
    case 0: return Fault::refusal(m_dice.among(kCodes));
    case 1: return Fault::body(m_dice.among(kGarbled));
    case 2: return Fault::raw(m_dice.among(kGarbled));
    case 3: return Fault::raw("Overloaded", 503);
    case 4: return Fault::cut();
    default: return Fault::delay(m_dice.below(40));
  }
}

std::optional<MonkeyPlan> MonkeyPlan::parse(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string seed, frames, faults, extra;
  // Exactly three words pass; a fourth is refused rather than ignored.
  if (!(words >> seed >> frames >> faults) || words >> extra) return std::nullopt;
  const auto read = [](const std::string& word, auto& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "7x" fails at the x; a number too large for its type
    // fails through the error code.
    return error == std::errc() && end == word.data() + word.size();
  };
  MonkeyPlan plan;
  int32_t fault_flag = 0;
  if (!read(seed, plan.seed) || !read(frames, plan.frames) || !read(faults, fault_flag) ||
      plan.frames < 0 || (fault_flag != 0 && fault_flag != 1))
    return std::nullopt;
  plan.faults = fault_flag == 1;
  return plan;
}
