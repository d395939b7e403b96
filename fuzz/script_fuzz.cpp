#include "engine/core/log.h"
#include "fuzz_target.h"
#include "script/scriptor_base.h"

namespace {

// The language alone, without the screen behind it.
class BareScriptor : public ScriptorBase {
  Variable getProgramValue(std::string_view) override { return nullptr; }
  RES execFunctionCommand(std::string_view cmd) override {
    return cmd == "InvalidSkip" ? RES::SUCCESS : ScriptorBase::execFunctionCommand(cmd);
  }
  // Endless loops are fine, but slow to try.
  RES execCommand(std::string_view cmd) override {
    if (++m_commands > 2000) end();
    return ScriptorBase::execCommand(cmd);
  }

  int32_t m_commands = 0;
};

}  // namespace

void fuzz(std::string_view input) {
  // The string table is not linked.
  if (input.find("Table") != std::string_view::npos) return;
  setLogSink([](LogLevel, std::string_view) {});
  BareScriptor script;
  script.setScript(input);
  script.AddSignalFunc("skip", [](ScriptorBase& self) { self.skip(true); });
  script.AddSignalFunc("clear", [](ScriptorBase& self) { self.clear(); });
  script.start();
  for (int frame = 0; frame < 10; ++frame) {
    try {
      script.update(0.25f);
    } catch (const Error&) {
      // A bad format or truth value, or a file to insert: the frame loop reports these.
    }
  }
}
