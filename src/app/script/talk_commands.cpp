/*
 * Puts lines of talk into a script's message window. `execTalk` pops the line's id, and the
 * command decides which table the row comes from and which of two window components shows it.
 * Story and mini story lines go to the story window as whole rows; NPC and tutorial lines give the
 * navigator window a character, a face and a text. A missing row or window makes the command fail.
 */
#include "script/display/window_variables.h"
#include "story/stage/character_image.h"
#include "story/stage/character_image_variable.h"
#include "story/stage/story_message_window.h"
#include "story/tutorial/tutorial_mgr.h"
#include "story/tutorial/tutorial_texts.h"
#include "ui/messages/cmn_window_navi.h"

using ui::cmn::CmnWindowNavi;
using ui::story::StoryMessageWindow;

namespace {

// In a mini story, a picture of this topic stands on the second side.
constexpr int32_t kSecondSideTopic = 10;

Ptr<const NPCEventMgr::TalkCsvData> eventTalk(int64_t id) {
  return NPCEventMgr::Instance()->getTalkCsvData(id);
}

template <class Row>
bool say(Ref<StoryMessageWindow> window, const Ptr<Row>& row) {
  if (!window || !row) return false;
  window->setTalkData(*row);
  return true;
}

bool sayEventLine(Ref<CmnWindowNavi> window, int64_t id) {
  const auto row = eventTalk(id);
  if (!window || !row) return false;
  window->setTalkData(row->chr_id, row->face_id, row->msg);
  return true;
}

bool sayTutorialLine(Ref<CmnWindowNavi> window, int32_t id) {
  const TUTORIAL_FLAG kind = tutorial::TutorialMgr::Instance()->currentTutorialKind();
  // The id counts within the running tutorial's kind, so the same number can mean another text in
  // another tutorial.
  const auto row = tutorial::TutorialTextContainer::Instance()->getTutorialTextCsvData(kind, id);
  if (!window || !row) return false;
  window->setTalkData(row->textData.chr_id, row->textData.face_id, row->textData.msg);
  return true;
}

// Shows the speaker in one of two pictures, and hides the other.
bool sayMiniStoryLine(Ref<StoryMessageWindow> window, int64_t id, ScriptorBase& scriptor) {
  auto speaker = scriptor.popScriptValue<ScriptorVariableCharacterImage>();
  auto listener = scriptor.popScriptValue<ScriptorVariableCharacterImage>();
  if (!window || !speaker || !listener || !speaker->isValid() || !listener->isValid()) return false;
  const auto row = eventTalk(id);
  // All checks come before the first change to a picture, so a command that fails leaves both as
  // they were.
  if (!row || row->sub_type != NPCEventMgr::TalkCsvData::SUB_TYPE_SHARED || !row->picture) {
    return false;
  }

  const auto [size, topic, kind1, kind2] = *row->picture;
  // The first picture popped is the speaker's unless the topic is 10. Then the two change places:
  // the second is shown with the row's character and face, and the first is hidden.
  if (topic == kSecondSideTopic) std::swap(speaker, listener);
  listener->getSceneObject()->setActive(false);
  speaker->getSceneObject()->setActive(true);
  speaker->_chr_img()->setChr(size, topic, kind1, kind2, row->face_id);
  return say(window, row);
}

}  // namespace

bool ScriptorVariableMsgWindow::execTalk(ScriptorBase& scriptor, std::string_view cmd) {
  // Popped for every command, so in "SetMiniStoryTalk" the id comes before the two pictures.
  // Anything but a number fails before a table is read.
  const auto number = scriptor.popScriptValue<ScriptorVariableNumber>();
  if (!number) return false;
  const int64_t id = number->getLong();
  const Ref<StoryMessageWindow> story = component<StoryMessageWindow>();
  const Ref<CmnWindowNavi> navigator = component<CmnWindowNavi>();

  if (cmd == "SetStoryTalk") return say(story, StoryMgr::Instance()->getTalkCsvData(id));
  if (cmd == "SetMiniStoryUniqTalk") return say(story, eventTalk(id));
  if (cmd == "SetMiniStoryTalk") return sayMiniStoryLine(story, id, scriptor);
  if (cmd == "SetNPCTalk") return sayEventLine(navigator, number->getInt());
  if (cmd == "SetTutorialTalk") return sayTutorialLine(navigator, number->getInt());
  return false;
}
