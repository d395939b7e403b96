#include "story/tutorial/tutorial_mgr.h"

#include "engine/io/stored_settings.h"
#include "net/proto_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "story/tutorial/tutorial_texts.h"

namespace tutorial {

TutorialMgr::TutorialMgr() {
  // A refused set may not have reached the server, so the stored one is kept for the next login.
  api().onSetTutorialFlag += bind(this, [this](const proto::CommonReceiveData& cmndata) {
    if (cmndata.ok()) OnSendFlagReceive();
  });
}

void TutorialMgr::OnSendFlagReceive() {
  if (HasStoredFlags()) DeleteStoredFlags();
}

bool TutorialMgr::initialize() {
  if (HasStoredFlags()) tutorialFlag = StoredSettings::getInt(TutorialFlagKey);
  return TutorialTextContainer::Instance()->initialize();
}

void TutorialMgr::adoptServerFlag(uint32_t server_flag) {
  if (!getInstance()) Instance()->initialize();
  HasStoredFlags() ? Instance()->SendFlag() : Instance()->set_TutorialFlag(server_flag);
}

bool TutorialMgr::isFinished(TUTORIAL_FLAG kind) const {
  return (tutorialFlag & Global::convValuesToFlags(kind)) != 0;
}

Ptr<Scriptor> TutorialMgr::runScript(TUTORIAL_FLAG kind, ScriptorBase::EndFunc end_callback) {
  if (isFinished(kind)) {
    Dbg::Log("チュートリアル実行済み");
    return nullptr;
  }
  const std::string path = std::string(ScriptPath).append(scriptFileName(kind));
  m_current_kind = kind;
  tutorialFlag |= Global::convValuesToFlags(kind);
  SendFlag();

  const Ptr<Scriptor> script = ScriptorMgr::Instance()->createScriptor(std::string(enumName(kind)));
  std::erase(m_scripts, nullptr);
  m_scripts.emplace_back(&*script);
  // Started before it is loaded, so that a failed load can end it like any other.
  script->start(false, std::move(end_callback));
  script->loadCSV(path, [path](ScriptorBase& failed, bool loaded) {
    if (loaded) return;
    Dbg::Log("script load error! : " + path);
    failed.end();
  });
  script->update(0);
  return script;
}

// Asks the scripts themselves, as a scene change drops them without their end callbacks.
bool TutorialMgr::IsScriptPlaying() const {
  return std::ranges::any_of(m_scripts,
                             [](const auto& script) { return script && script->isPlay(); });
}

void TutorialMgr::SendFlag() { api().SetTutorialFlagSend({.flag = tutorialFlag}); }

bool TutorialMgr::HasStoredFlags() { return StoredSettings::has(TutorialFlagKey); }

void TutorialMgr::DeleteStoredFlags() {
  StoredSettings::remove(TutorialFlagKey);
  StoredSettings::save();
}

}  // namespace tutorial
