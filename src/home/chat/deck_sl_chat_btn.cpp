#include "home/chat/deck_sl_chat_btn.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "decks/select/deck_sl.h"
#include "raid/manager/team_bt_mgr.h"

REGISTER_COMPONENT(ui::decksl::DeckSlChatBtn);

namespace ui::decksl {

void DeckSlChatBtn::onClick() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return;
  // A team battle is taken up again when the palette is left, if its deck select is the one here.
  const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
  if (team && GameMgr::isTeamBattleEntry(sceneMgr().now_scene_id()))
    team->SetNowTeamBattleSceneTransitionInfo();
  sceneMgr().pushNowAndChange(SCENE_CHAT_EDIT, toInt(scene->selectedDravelType()), 0,
                              scene->selectedDeckIndex());
}

}  // namespace ui::decksl
