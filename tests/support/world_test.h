#pragma once

#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/prelude.h"

// An empty world on a virtual clock. Any error that is logged, exceptions from hooks included,
// fails the test unless the test expects it. The data folder is a new one, and the network and the
// disk cost no virtual time.
class WorldTest : public testing::Test {
 public:
  static constexpr double kFrameSeconds = 1.0 / 30;

 protected:
  WorldTest();
  ~WorldTest() override;

  static void step(int frames = 1);
  static void stepSeconds(double seconds);
  // Steps until the condition holds. False when it still does not after `seconds`.
  static bool stepUntil(const std::function<bool()>& condition, double seconds = 10);

  // From now on errors that contain this text are fine, and at least one must come.
  void expectError(std::string_view text);
  // The same, but none has to come.
  void allowError(std::string_view text) { m_expectedErrors.push_back({std::string(text), true}); }
  // Every line logged so far, at any level.
  const std::vector<std::string>& logLines() const { return m_logLines; }

 private:
  struct ExpectedError {
    std::string text;
    bool seen = false;
  };

  void onLog(LogLevel level, std::string_view line);

  TemporaryFolder m_dataFolder;
  std::vector<ExpectedError> m_expectedErrors;
  std::vector<std::string> m_logLines;
};
