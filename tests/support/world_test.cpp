#include "support/world_test.h"

#include "engine/io/background.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"

namespace {

constexpr std::string_view kFrameErrorPrefix = "Catched Exception in app_update: ";
// Whether the next entry is the stack of a frame exception that the test expected.
bool g_traceFollows = false;

}  // namespace

WorldTest::WorldTest() {
  Paths::setDataFolder(m_dataFolder.path());
  World::reset();
  g_traceFollows = false;
  setLogSink([this](LogLevel level, std::string_view line) { onLog(level, line); });
}

WorldTest::~WorldTest() {
  World::reset();
  // Files that the test added or hid go with it: the next world in this process sees the game's.
  Resources::setFolder(Resources::folder());
  setLogSink(nullptr);
  for (const ExpectedError& expected : m_expectedErrors) {
    EXPECT_TRUE(expected.seen) << "no error contained: " << expected.text;
  }
}

void WorldTest::step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    Background::settle();
    World::step(kFrameSeconds);
  }
}

void WorldTest::stepSeconds(double seconds) { step(roundToInt(seconds / kFrameSeconds)); }

bool WorldTest::stepUntil(const std::function<bool()>& condition, double seconds) {
  const double deadline = Time::realNow() + seconds;
  while (!condition()) {
    if (Time::realNow() >= deadline) return false;
    step();
  }
  return true;
}

void WorldTest::expectError(std::string_view text) {
  m_expectedErrors.push_back({std::string(text)});
}

void WorldTest::onLog(LogLevel level, std::string_view line) {
  // The frame loop logs the stack of an exception as the entry after its message.
  const bool isTrace = std::exchange(g_traceFollows, false);
  m_logLines.emplace_back(line);
  if (level != LogLevel::Error || isTrace) return;
  bool wasExpected = false;
  for (ExpectedError& expected : m_expectedErrors) {
    if (line.find(expected.text) != std::string_view::npos) wasExpected = expected.seen = true;
  }
  if (!wasExpected) ADD_FAILURE() << "logged error: " << line;
  g_traceFollows = line.find(kFrameErrorPrefix) != std::string_view::npos;
}
