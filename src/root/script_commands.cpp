#include "root/wiring.h"

#include "app/core/app.h"
#include "app/script/movie_variable.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/session/battle_mgr.h"
#include "script/display/window_variables.h"
#include "script/scriptor.h"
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

// The navigator speaks only the lines of a story battle; a mini story's line names no navigator.
static_assert(toInt(NPCEventMgr::EVENT_TYPE::STORYBATTLE) == CmnWindowNavi::kStoryBattleEventType);
bool sayEventLine(Ref<CmnWindowNavi> window, int64_t id) {
  const auto row = eventTalk(id);
  if (!window || !row) return false;
  window->setTalkData(*row);
  return true;
}

bool sayTutorialLine(Ref<CmnWindowNavi> window, int32_t id) {
  const TUTORIAL_FLAG kind = tutorial::TutorialMgr::Instance()->currentTutorialKind();
  const auto row = tutorial::TutorialTextContainer::Instance()->getTutorialTextCsvData(kind, id);
  if (!window || !row) return false;
  window->setTalkData(row->textData);
  return true;
}

// Shows the speaker in one of two pictures, and hides the other.
bool sayMiniStoryLine(Ref<StoryMessageWindow> window, int64_t id, ScriptorBase& scriptor) {
  auto speaker = scriptor.popScriptValue<ScriptorVariableCharacterImage>();
  auto listener = scriptor.popScriptValue<ScriptorVariableCharacterImage>();
  if (!window || !speaker || !listener || !speaker->isValid() || !listener->isValid()) return false;
  const auto row = eventTalk(id);
  if (!row || row->sub_type != NPCEventMgr::TalkCsvData::SUB_TYPE_SHARED || !row->picture) {
    return false;
  }

  const auto [size, topic, kind1, kind2] = *row->picture;
  if (topic == kSecondSideTopic) std::swap(speaker, listener);
  listener->getSceneObject()->setActive(false);
  speaker->getSceneObject()->setActive(true);
  speaker->_chr_img()->setChr(size, topic, kind1, kind2, row->face_id);
  return say(window, row);
}

using RES = ScriptorBase::RES;

bool talk(ScriptorVariableMsgWindow& window, ScriptorBase& scriptor, std::string_view cmd) {
  const auto number = scriptor.popScriptValue<ScriptorVariableNumber>();
  if (!number) return false;
  const int64_t id = number->getLong();
  const Ref<StoryMessageWindow> story = window.component<StoryMessageWindow>();
  const Ref<CmnWindowNavi> navigator = window.component<CmnWindowNavi>();

  if (cmd == "SetStoryTalk") return say(story, StoryMgr::Instance()->getTalkCsvData(id));
  if (cmd == "SetMiniStoryUniqTalk") return say(story, eventTalk(id));
  if (cmd == "SetMiniStoryTalk") return sayMiniStoryLine(story, id, scriptor);
  if (cmd == "SetNPCTalk") return sayEventLine(navigator, number->getInt());
  if (cmd == "SetTutorialTalk") return sayTutorialLine(navigator, number->getInt());
  return false;
}

// The word In or Out slides the commander panels of a battle; without them the line fails.
RES dravelPanel(ScriptorBase& scriptor) {
  const std::string_view word = scriptor.popToken();
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (!panels || (word != "In" && word != "Out")) return RES::FAILURE;
  panels->inout(word == "In");
  return RES::SUCCESS;
}

// The words In and Out slide the battle's won-cards counter, and Update counts it up to the
// drops; without the counter the line fails.
RES getItem(ScriptorBase& scriptor) {
  const std::string_view word = scriptor.popToken();
  const auto counter = ui::battle::GetItemSet::getInstance();
  if (!counter || (word != "In" && word != "Out" && word != "Update")) return RES::FAILURE;
  if (word == "Update") {
    counter->update(true);
  } else {
    counter->uiInOut(word == "In");
  }
  return RES::SUCCESS;
}

// A sphere's movie that a battle's script asks for plays as the battle's, once a session.
std::optional<Ptr<MoviePlayer_forMovieKit>> playBattleMovie(const std::string& name) {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  if (!battles) return std::nullopt;
  return battles->playMovie(name, [](bool) {});
}

}  // namespace

void connectScripts(App& app) {
  ScriptorVariableMsgWindow::talk = bind(&app, &talk);
  Scriptor::game_commands["DravelPanel"] = bind(&app, &dravelPanel);
  Scriptor::game_commands["GetItem"] = bind(&app, &getItem);
  ScriptorVariableMovie::play_in_battle = bind(&app, &playBattleMovie);
}
