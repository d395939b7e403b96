/*
 * Takes a palette edit from the stamp request to the scene change that ends it. Once the stamps
 * have come, onStampShow fills and opens the ChatSelect screen and hooks this scene into the scene
 * manager's check before a change. That check, which notifyBack also calls directly, can refuse a
 * leave and keep it in m_leave while the palette is being stored. onStored then finishes the
 * leave, or sets the hook again when storing failed.
 */
#include "home/chat/chat_edit.h"

#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "home/chat/chat_select.h"

REGISTER_COMPONENT(ChatEdit);

namespace {

scene::SimpleSceneMgr& scenes() { return sceneMgr(); }

}  // namespace

std::vector<std::string> ChatEdit::voiceArchives() {
  std::vector<std::string> names;
  for (const CPK_FILE_TYPE type :
       {CPK_FILE_TYPE::CARD_VOICE, CPK_FILE_TYPE::BATTLE_VOICE, CPK_FILE_TYPE::CHAT_VOICE}) {
    std::ranges::copy(CPKMgr::Instance()->getCpkFileNameList(type), std::back_inserter(names));
  }
  return names;
}

void ChatEdit::onCreate() {
  TSceneBaseBehaviourSingleton<ChatEdit>::onCreate();
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance())
    sound->bindCpks(voiceArchives());
}

void ChatEdit::onDestroyed() {
  scenes().before_change_scene_callback.remove(this, &ChatEdit::onBeforeSceneChange);
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const std::string& name : voiceArchives()) sound->unbindCpk(name);
  }
  TSceneBaseBehaviourSingleton<ChatEdit>::onDestroyed();
}

void ChatEdit::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back("ChatSelect");
}

Routine ChatEdit::PostStart() {
  ChatStampMgr::Instance()->stampShowSend(bind(this, &ChatEdit::onStampShow));
  co_await nextFrame();
}

void ChatEdit::onStampShow() {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  if (!screen) return;
  // initialize has to run before open, because open draws the list that initialize builds. The
  // page id of this scene is read as the commander type.
  screen->initialize(ChatStampMgr::Instance()->CloneMyFavoriteArray(),
                     static_cast<DRAVEL_TYPE>(scenes().now_page_id()));
  screen->open();
  hold();
}

void ChatEdit::hold() {
  // Removing before adding keeps a single hook, however often hold runs: once when the stamps are
  // shown and again after each failed store.
  scenes().before_change_scene_callback.remove(this, &ChatEdit::onBeforeSceneChange);
  scenes().before_change_scene_callback += bind(this, &ChatEdit::onBeforeSceneChange);
}

bool ChatEdit::onBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                                   scene::SimpleSceneMgr::PageData next_page_data, RENDITION) {
  // While a palette is being stored, a second leave waits for that answer.
  if (m_leave) return false;
  // The hook comes off before the palette is sent, so the scene change that onStored starts later
  // is not held back by it again.
  scenes().before_change_scene_callback.remove(this, &ChatEdit::onBeforeSceneChange);
  if (next_scene_id == SCENE_TITLE) return true;
  const LeaveRequest leave{next_scene_id, next_page_id, next_page_data};
  // When the send returns false, the leave goes ahead at once; otherwise it is refused here and
  // onStored completes it.
  if (!ChatStampMgr::Instance()->stampDeckSetSend(m_stamp_deck, bind(this, &ChatEdit::onStored)))
    return true;
  m_leave = leave;
  return false;
}

void ChatEdit::onStored(bool success) {
  // Emptying m_leave lets the next leave past the check at the top of onBeforeSceneChange, also
  // after a failure, when the screen stays open.
  const std::optional<LeaveRequest> leave = std::exchange(m_leave, std::nullopt);
  if (!success) return hold();
  close();
  if (scenes().isStack()) return scenes().pop(true);
  if (!leave) return;
  scenes().setNextSceneID(leave->scene_id, {.page_id = leave->page_id,
                                            .page_data = leave->page_data[0],
                                            .rendition = RENDITION::DEFAULT,
                                            .is_force_change = true});
}

void ChatEdit::notifyBack() {
  const scene::SimpleSceneMgr::PageData none{};
  const auto leaveToDecks = [&] {
    // True means that no answer is awaited, so the screen is closed and the page popped here. On
    // false, that is left to onStored.
    if (!onBeforeSceneChange(SCENE_DECK, 0, none, RENDITION::DEFAULT)) return;
    close();
    scenes().pop(true);
  };
  // The deck select's way back is the page stack, unless it is a team battle's: then the
  // pending transition takes the battle up again.
  if (!GameMgr::isTeamBattleEntry(scenes().peekStack())) return leaveToDecks();
  if (gameMgr()._team_battle_scean_transition_info) {
    scenes().pop(false);
    return gameMgr().ChangeBattleScene(true);
  }
  leaveToDecks();
}

void ChatEdit::notifyEditEnd(std::vector<ChatStampMgr::Stamp> deck) {
  // The deck has to be in place first, since notifyBack may send m_stamp_deck.
  m_stamp_deck = std::move(deck);
  notifyBack();
}

void ChatEdit::close() {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  if (screen && screen->_is_open()) screen->close();
}
