#pragma once

#include "net/api/core/session.h"
#include "script/scriptor.h"
#include "shared/singleton/singleton.h"

namespace tutorial {

// Runs each screen's tutorial script once per player. The server keeps which of them are done.
class TutorialMgr : public TSingleton<TutorialMgr> {
 public:
  // A stored setting that, where it exists, wins over the server's bits once.
  static constexpr std::string_view TutorialFlagKey = "TutorialFlag";
  static constexpr std::string_view ScriptPath = "script/tutorial/";

  TutorialMgr();
  bool initialize();
  // Takes over what the server knows, after connecting.
  static void adoptServerFlag(uint32_t server_flag);

  // A bit for each kind that is done.
  uint32_t TutorialFlag() const { return tutorialFlag; }
  void set_TutorialFlag(uint32_t flag) { tutorialFlag = flag; }
  bool isFinished(TUTORIAL_FLAG kind) const;

  // Nothing when the tutorial is done already. Otherwise it counts as done from now on, and the
  // callback runs when the script has ended or has failed to load.
  Ptr<Scriptor> runScript(TUTORIAL_FLAG kind, ScriptorBase::EndFunc end_callback = {});
  bool IsScriptPlaying() const;
  // Of the script that was started last.
  TUTORIAL_FLAG currentTutorialKind() const { return m_current_kind; }

  void SendFlag();
  // The server holds the set now: the stored one has done its work.
  void OnSendFlagReceive();
  static bool HasStoredFlags();
  static void DeleteStoredFlags();

 private:
  uint32_t tutorialFlag = 0;
  TUTORIAL_FLAG m_current_kind{};
  std::vector<Ref<ScriptorBase>> m_scripts;
};

}  // namespace tutorial
