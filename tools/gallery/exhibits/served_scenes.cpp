#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "gallery/gallery.h"
#include "gallery/offline_game.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_st.h"
#include "sandbox/server/handlers/collection.h"

// Screens that fill only from the server's replies, as a player finds them: each runs its feature
// against the sandbox inside this process.
namespace gallery {
namespace {

using namespace scene;

// The game stays until the next exhibit, as its picture is taken after the set-up.
OfflineGame& newGame() {
  static std::optional<OfflineGame> current;
  current.reset();
  return current.emplace();
}

// As a player comes to it: from home.
void showScene(Stage&, SCENE_ID scene, const std::function<void()>& then = {}) {
  OfflineGame& game = newGame();
  game.enter(SCENE_HOME);
  if (scene != SCENE_HOME) game.enter(scene);
  if (then) then();
}

// The stage quest's first area, entered as from a card's hints.
void showStageArea(Stage&, const std::function<void()>& then = {}) {
  OfflineGame& game = newGame();
  game.enter(SCENE_HOME);
  const Ref<StageMgr> stages = StageMgr::Instance();
  stages->SetReturnParam(1);
  bool has_shown = false;
  stages->StageQuestShowSend(false, [&](const proto::CommonReceiveData&) { has_shown = true; });
  OfflineGame::waitFor([&] { return has_shown; }, "the area");
  game.enter(SCENE_STAGE_START);
  if (then) then();
}

const Exhibit kHome("scenes/Home", [](Stage& stage) { showScene(stage, SCENE_HOME); });
const Exhibit kCardInve("scenes/CardInve", [](Stage& stage) { showScene(stage, SCENE_CARDSELL); });
// Opened from a deck, whose commander tries the stamps.
const Exhibit kChatSelect("scenes/ChatSelect", [](Stage& stage) {
  showScene(stage, SCENE_DECK, [] {
    OfflineGame::tap("Stamps");
    OfflineGame::waitFor([] { return sceneMgr().isNowSceneID(SCENE_CHAT_EDIT); }, "the stamps");
    OfflineGame::wait(2);
  });
});
const Exhibit kDeckSl("scenes/DeckSl", [](Stage& stage) { showScene(stage, SCENE_DECK); });
const Exhibit kProfile("scenes/Profile", [](Stage& stage) { showScene(stage, SCENE_PROFILE_BG); });

void openStage() {
  // The notice of the stage that fell, on arrival.
  OfflineGame::tap("OK", 2);
  OfflineGame::tap("Stage102", 2);
}

void chooseStageDeck() {
  openStage();
  OfflineGame::tap("Hard", 1);
  // A boss shows its information before the first battle against it only.
  if (StageSt::Instance()->page() != StageSt::PAGE_STAGE_DECK) OfflineGame::tap("Entry", 2);
}

// The deck that will fight a stage's boss, chosen on the way from the map to the battle.
const Exhibit kStageSt("scenes/StageSt",
                       [](Stage& stage) { showStageArea(stage, chooseStageDeck); });
// The partners who fight beside that deck.
const Exhibit kTeamSlPl("scenes/TeamSlPl", [](Stage& stage) {
  showStageArea(stage, [] {
    chooseStageDeck();
    OfflineGame::tap("Use deck", 2);
  });
});

// The solo quests, the stage quest's area among them. The sandbox keeps them locked until their
// list has a screen, so this is as if the home reply had unlocked them.
const Exhibit kTeamSlSt("scenes/TeamSlSt", [](Stage& stage) {
  showScene(stage, SCENE_HOME, [] {
    auto info = makePtr<proto::HomeNotificationInfo>(*gameMgr().notification_info());
    info->unlock_feature_flag |= int64_t{1} << toInt(FEATURE_TYPE::TEAMBATTLE_SOLO);
    gameMgr().setNotificationInfo(info);
    sceneMgr().setNextSceneID(SCENE_TEAM_START_ONE);
    OfflineGame::waitFor([] { return sceneMgr().isNowSceneID(SCENE_TEAM_START_ONE); }, "the list");
    OfflineGame::wait(2);
  });
});
// The map of the area's stages.
const Exhibit kStageSl("scenes/StageSl", [](Stage& stage) {
  showStageArea(stage, [] { OfflineGame::tap("OK", 2); });
});
// A stage's boss and rewards.
const Exhibit kStageInfo("scenes/StageInfo", [](Stage& stage) { showStageArea(stage, openStage); });

// The running event, with its banners, its texts and the ways into it.
const Exhibit kEventPage("scenes/EventPage", [](Stage& stage) {
  showScene(stage, SCENE_EVENT_PAGE, [] {
    OfflineGame::waitFor([] { return OfflineGame::sees("Event Raids"); }, "the event");
    OfflineGame::wait(1);
  });
});

const Exhibit kTowerEntry("scenes/TowerQuestEntry",
                          [](Stage& stage) { showScene(stage, SCENE_TOWER_QUEST_ENTRY); });
// The floors already climbed.
const Exhibit kTowerSelect("scenes/TowerQuestSelect", [](Stage& stage) {
  showScene(stage, SCENE_TOWER_QUEST_ENTRY, [] { OfflineGame::tap("Past Floors", 2); });
});
const Exhibit kTowerRanking("scenes/TowerQuestRanking", [](Stage& stage) {
  showScene(stage, SCENE_TOWER_QUEST_ENTRY, [] { OfflineGame::tap("Ranking", 2); });
});

// A card that has just been fused, its gauge running on the machine.
const Exhibit kFusionRe("scenes/FusionRe", [](Stage&) {
  constexpr int32_t kCard = 10005001;
  OfflineGame& game = newGame();
  int64_t base = 0;
  std::vector<CardInventorySettings::SelectedData> materials;
  game.edit([&](sandbox::Call& call) {
    base = sandbox::addCard(call, kCard)->uniqid;
    for (int32_t i = 0; i < 3; ++i) {
      materials.emplace_back(
          CardIDPair{.uniqid = sandbox::addCard(call, kCard)->uniqid, .cardid = kCard});
    }
  });
  game.enter(SCENE_HOME);
  fusion::CardFusionDataPool& pool = *fusion::CardFusionDataPool::Instance();
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  pool.set_expBaseUniqueIDArray({base});
  pool.set_expMaterialList(materials);
  game.enter(SCENE_CARDEXPFUSION);
  OfflineGame::tap("Fuse");
  for (int32_t windows = 0; windows < 2 && OfflineGame::sees("OK"); ++windows) {
    OfflineGame::tap("OK");
  }
  OfflineGame::waitFor([] { return sceneMgr().isNowSceneID(SCENE_CARDFUSIONRESULT); },
                       "the result");
  OfflineGame::wait(3);
});

}  // namespace
}  // namespace gallery
