#pragma once

#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"

// Runs scripts on top of another fixture.
template <class Base>
class ScriptFixture : public Base {
 protected:
  ScriptFixture() { Dbg::set_enabled(true); }

  // Starts the text as the current script, and runs its first step.
  void play(std::string_view text) {
    script = ScriptorMgr::Instance()->createScriptor("test");
    script->autoDestroy(false);
    script->setScript(text);
    script->start(true);
  }

  std::string valueOf(std::string_view name) const {
    const Ptr<ScriptorVariableBase> value = script->findValue(name);
    return value ? value->getString() : "(none)";
  }

  int32_t failedLines() const {
    return std::ranges::count_if(this->logLines(), [](const std::string& line) {
      return line.find("Scriptor::update : error!") != std::string::npos;
    });
  }

  Ptr<Scriptor> script;
};
