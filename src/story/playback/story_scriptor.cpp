/*
 * Runs the story commands of a script and leaves the others to Scriptor. Changing part, battles
 * and the end are handed to StoryMgr, which acts on them. A command whose number is missing fails
 * before StoryMgr is touched.
 */
#include "story/playback/story_scriptor.h"

#include "story/playback/story_mgr.h"
#include "story/stage/character_image_variable.h"
#include "story/stage/story_skip_btn.h"

using RES = ScriptorBase::RES;

bool StoryScriptor::isWait() {
  // Ends the wait before the base class is asked, so the same call already sees it gone.
  if (ui::story::StorySkipBtn::isSkipping()) endTimedWait();
  return Scriptor::isWait();
}

RES StoryScriptor::execFunctionCommand(std::string_view cmd) {
  if (cmd == "AllChrCmd") return _allChrCmd();
  if (cmd == "StoryChangePart") return _changePart();
  if (cmd == "StoryBattle") return _battle(false);
  if (cmd == "StoryAlchemistBattle") return _battle(true);
  if (cmd != "StoryEnd") return Scriptor::execFunctionCommand(cmd);
  StoryMgr::Instance()->endStoryScript();
  return RES::SUCCESS;
}

// Gives the rest of the line to every character picture.
RES StoryScriptor::_allChrCmd() {
  const std::string_view cmd = popToken();
  if (cmd.empty()) return RES::FAILURE;
  const int32_t arguments = script().param_pos();
  for (const auto& picture : getValues<ScriptorVariableCharacterImage>("")) {
    // Each picture's command consumes the arguments, so the position is rewound and walked forward
    // to the first one after the command name. A failure stops here, with the earlier pictures
    // already changed.
    script().resetParamPos();
    while (script().param_pos() < arguments) script().nextParam();
    if (!picture->execCommand(*this, cmd)) return RES::FAILURE;
  }
  return RES::SUCCESS;
}

RES StoryScriptor::_changePart() {
  const std::optional<int32_t> part = popInt();
  if (!part) return RES::FAILURE;
  // Read only after the fade, when StoryMgr loads the next script.
  StoryMgr::Instance()->part_id = *part;
  StoryMgr::Instance()->changeStoryScript();
  // The stage stays set while the screen fades, until the next part releases this one.
  autoDestroy(false);
  return RES::SUCCESS;
}

RES StoryScriptor::_battle(bool is_alchemist) {
  const std::optional<int32_t> id = popInt();
  if (!id) return RES::FAILURE;
  const Ref<StoryMgr> stories = StoryMgr::Instance();
  is_alchemist ? stories->startStoryAlchemistBattle(*id) : stories->startStoryBattle(*id);
  return RES::SUCCESS;
}
