/*
 * Fills the slots and events that the lower layers leave open (network, UI host, models, rules,
 * shell) with functions that reach the feature managers above them, so that those layers need not
 * know the features. `connectServices` runs one connect function for each area. The callbacks look
 * their managers up when they are called, not when they are wired, so a manager may come and go in
 * between. Where one may be absent, `getInstance` is asked and the answer is tested, and a null,
 * false or empty reply stands for "no such manager". `connectSessionNotices` stands apart because
 * it must wait for the session to start.
 */
#include "root/wiring.h"

#include "app/core/app.h"
#include "app/core/app_host.h"
#include "app/scene/download_scene.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "assets/asset_host.h"
#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/results/explore_run.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/session/story_battle.h"
#include "battle/staging/animation_battle_event_call.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "cards/list/card_inventory_defs.h"
#include "collection/sell/card_sell_sender.h"
#include "engine/render/camera.h"
#include "fusion/rules/card_fusion_sender.h"
#include "gacha/gacha.h"
#include "gacha/gacha_mgr.h"
#include "models/model_host.h"
#include "net/api/core/popup.h"
#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "quest/stage/stage_mgr.h"
#include "quest/tower/tower_quest_entry.h"
#include "quest/tower/tower_quest_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_host.h"
#include "shared/masterdata/data_container.h"
#include "shared/sound/sound.h"
#include "shared/update_check/ignore_update_setting.h"
#include "shop/coin_cache.h"
#include "shop/items/item_cache.h"
#include "shop/itemshop/extended_purchase_executor.h"
#include "shop/itemshop/shop_mgr.h"
#include "story/events/npc_event_mgr.h"
#include "story/events/npc_event_scriptor.h"
#include "story/explore/explore_camera.h"
#include "story/explore/explore_mgr.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/quest_guide_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "title/intro/intro_mgr.h"
#include "title/save_data_mgr.h"
#include "title/title.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/ui_host.h"

namespace {

// Shared by the network, which says what closing the dialog leads to, and by the asset host's
// slot, which passes a text alone.
void openErrorDialog(const std::string& text, ERROR_DIALOG_CB on_close) {
  DialogMgr::Instance()->openErrorDialogDefault(text, on_close);
}

// The patch address of the login reply decides where the file loader fetches from. The present
// flag is cleared so that each login begins with the presents unconfirmed.
void adoptLogin(const proto::LoginRecv& reply) {
  fileLoader().setSourceURL(reply.res_patch_url);
  gameMgr().set_user_id(reply.userid);
  gameMgr().confirmedPresent = false;
}

// Either exemption is enough: a scene on the list spares every method called from it, and a method
// on the list is spared in every scene.
bool ignoresUpdate(PROTO_METHOD_DEF method) {
  const Ref<IgnoreUpdateSetting> exempt = IgnoreUpdateSetting::Instance();
  return exempt->isIgnoreSceneID(sceneMgr().now_scene_id()) || exempt->isIgnoreProtoID(method);
}

// Answers false when there is no web manager, and does not create one just to report an error.
// `method` may be empty and is passed on as it is.
bool notifyHttpError(std::optional<PROTO_METHOD_DEF> method) {
  const Ref<WebMgr> web = WebMgr::getInstance();
  return web && web->notifyHttpError(method);
}

// Restarts the title in place when it is the current scene and no other is queued. In all other
// cases the title is requested as a new scene.
void goToTitle() {
  const Ref<Title> title = Title::getInstance();
  // A title that is on its way out would take the catalog from under the next scene.
  if (title && sceneMgr().isNowSceneID(SCENE_TITLE) && sceneMgr().next_scene_id() == SCENE_NULL) {
    return title->returnToStart();
  }
  // Reached from the title scene too, when its next scene is already set or when the title object
  // does not exist.
  sceneMgr().setNextSceneID(SCENE_TITLE);
}

// Only the end of a login or of the intro leads there for the first time, with all the data.
bool goHome() {
  // `intro_mode` counts by itself: while it is set, a call from a scene that is neither the title
  // nor the intro still leads to the title.
  const bool is_starting = sceneMgr().isNowSceneID(SCENE_TITLE) ||
                           sceneMgr().isNowSceneID(SCENE_INTRO) || gameMgr().intro_mode;
  if (is_starting) {
    goToTitle();
    return false;
  }
  // True means that home is already the current scene and no change was requested. The two other
  // ways out return false, because a scene change, or a restart of the title, is then under way.
  if (sceneMgr().isNowSceneID(SCENE_HOME)) return true;
  sceneMgr().setNextSceneID(SCENE_HOME);
  return false;
}

// Gives the used and the total places of a box, in that order. The user's data must have been
// received before this is called, since it is read straight from the session.
UiHost::BoxUsage boxUsage(BoxKind box) {
  const proto::UserInfo& user = *gameMgr().user_info();
  switch (box) {
    case BoxKind::Sphere: return {user.sphr_num, user.sphr_max};
    case BoxKind::Buddy: return {user.buddy_num, user.buddy_max};
    default: return {user.card_num, user.card_max};
  }
}

// The page names the view that the card list opens with; the cards' own view is page 0.
void openSale(BoxKind box) {
  using card_inve::CardInventoryDefs;
  using card_inve::InventoryViewMode;
  if (box == BoxKind::Card) return sceneMgr().pushNowAndChange(SCENE_CARDSELL, 0);
  // The card box has returned above, so whatever is not the sphere box here is the buddy box. A
  // new kind of box would need its own case.
  const InventoryViewMode view =
      box == BoxKind::Sphere ? InventoryViewMode::Sphere : InventoryViewMode::Buddy;
  sceneMgr().pushNowAndChange(SCENE_CARDSELL, CardInventoryDefs::getInventoryViewKindBit(
                                                  view, card_inve::InventoryStateKind::Inventory));
}

// What the running story gives its battle: the start reply of the story's kind, if it has one.
std::optional<const proto::StorySetupInfo*> storyStartData() {
  // There are two sorts of nothing here. An empty optional means that no story manager exists or
  // that its mode has no start reply; an optional holding null means that the mode has one but the
  // manager does not hold it now. The pointer is borrowed: the story manager's own field keeps the
  // reply alive.
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!stories) return std::nullopt;
  switch (stories->mode) {
    case StoryMgr::MODE::TEAMBATTLE_STORY: return stories->teambattlestart_data.get();
    case StoryMgr::MODE::SUB_STORY: return stories->substart_data.get();
    case StoryMgr::MODE::MAIN_STORY: return stories->mainstart_data.get();
    default: return std::nullopt;
  }
}

void openDownloadScreen(BundleSettings::DL_Type type) {
  // Only EASY_AVATAR opens the screen in its avatar mode; every other download type is shown as a
  // model download.
  const bool is_avatar = type == BundleSettings::DL_Type::EASY_AVATAR;
  visitDownloadScene(is_avatar ? DownloadSceneMode::AVATAR : DownloadSceneMode::MODEL);
}

// A reply whose receiver has gone is handed to a new one. A receiver that lives hears it by its own
// subscription; the one made here subscribes too late to hear it twice.
template <class Locator, class Receiver, class Data>
void routeOnDemand(proto::RecordHook<Data>& hook,
                   void (Receiver::*operation)(const Ptr<Data>&, const proto::CommonReceiveData&)) {
  // `getInstance` looks without creating, and `Instance` then makes the receiver that the reply is
  // handed to. The member pointer is captured by value because the hook keeps this function long
  // after the wiring has returned.
  hook += [operation](const Ptr<Data>& data, const proto::CommonReceiveData& cmndata) {
    if (!Locator::getInstance()) ((*Locator::Instance()).*operation)(data, cmndata);
  };
}

// Only the locator is named at each call, as the receiver and the data type are deduced from the
// arguments. The tower manager and the coin cache serve as their own locators, while the gacha
// manager is reached through `ServiceLocator`.
void routeRepliesOnDemand() {
  using Gachas = ServiceLocator<GachaMgr>;
  routeOnDemand<Gachas>(api().onGachaShow, &GachaMgr::onGachaShow);
  routeOnDemand<Gachas>(api().onGachaLineupShow2, &GachaMgr::OnGachaLineupShow2Send);
  routeOnDemand<Gachas>(api().onGachaSelectLineupShow, &GachaMgr::OnGachaSelectLineupShowSend);
  routeOnDemand<Gachas>(api().onGachaSelectedListShow, &GachaMgr::OnGachaSelectedListShowSend);
  routeOnDemand<Gachas>(api().onGachaOddsShow, &GachaMgr::OnGachaOddsShowSend);
  routeOnDemand<Gachas>(api().onGachaPlay2, &GachaMgr::onGachaPlay);
  routeOnDemand<Gachas>(api().onGachaBoxReset, &GachaMgr::OnResetBoxGacha);
  routeOnDemand<tower_quest::TowerQuestMgr>(api().onTowerRankingShow,
                                            &tower_quest::TowerQuestMgr::onTowerRankingShow);
  routeOnDemand<CoinCache>(api().onCoinUse, &CoinCache::OnUseCoin);
}

void connectNetwork(App* app) {
  // `=` sets the one function of a slot, and `+=` adds a listener beside the others. In this
  // function only the two callbacks that read `app` are bound to it; the rest capture nothing and
  // go to global managers.
  NetHost& net = *NetHost::Instance();
  net.openErrorDialog += &openErrorDialog;
  net.connectWall += [] { ScreenEffectMgr::Instance()->connectWall(); };
  net.clearConnectWall += [] { ScreenEffectMgr::Instance()->clearConnectWall(); };
  net.advertising_id = bind(app, [app] { return app->advertising_id; });
  net.tracking_enabled = bind(app, [app] { return app->tracking_enabled != 0; });
  net.loginReceived += &adoptLogin;
  net.ignoresUpdate = &ignoresUpdate;
  // Read at each request, so a revision that changes during the session is picked up without
  // wiring again.
  net.revision = [] { return gameMgr()._revision; };
  net.updateRequired += [] { gameMgr()._is_patch_or_app_update = true; };
  net.userReceived += [](const Ptr<proto::UserInfo>& user) { gameMgr().setUserInfo(user); };
  net.notificationReceived +=
      [](const Ptr<proto::HomeNotificationInfo>& info) { gameMgr().setNotificationInfo(info); };
  net.notifyHttpError += &notifyHttpError;
  net.tutorialFlagReceived += &tutorial::TutorialMgr::adoptServerFlag;
  net.deleteSaveData += [] { SaveDataMgr::Instance()->deleteSaveData(); };
  // These slots let code that knows nothing of the save manager store a battle in progress.
  // `delete_all` ends in the same call as the network's `deleteSaveData` above, so a change to
  // that call affects both.
  ResumeSave::save_solo_battle = [] { SaveDataMgr::Instance()->saveSoloBattle(); };
  ResumeSave::save_team_battle = [] { SaveDataMgr::Instance()->saveTeamBattle(); };
  ResumeSave::save_team_race = [] { SaveDataMgr::Instance()->saveTeamRace(); };
  ResumeSave::delete_all = [] { SaveDataMgr::Instance()->deleteSaveData(); };
  // The flag picks the kind of event, STORYBATTLE or MINISTORY_BATTLE. The result is turned into a
  // `Ptr<ScriptorBase>` by hand because the lambda declares no return type, which would otherwise
  // follow from what `play` returns. Null means that no event manager exists.
  battle::NpcEvents::play = [](bool is_story, const std::vector<int32_t>& args) {
    using Type = NPCEventMgr::EVENT_TYPE;
    const Ref<NPCEventMgr> events = NPCEventMgr::getInstance();
    return events ? Ptr<ScriptorBase>(
                        events->play(is_story ? Type::STORYBATTLE : Type::MINISTORY_BATTLE, args))
                  : nullptr;
  };
  // Without an event manager nothing holds the battle, so the answer is false and the battle goes
  // on.
  battle::NpcEvents::is_held = [] {
    const Ref<NPCEventMgr> events = NPCEventMgr::getInstance();
    return events && events->isEvent();
  };
  net.missionsProgressed += [](const MissionMgr::Missions& missions) {
    MissionMgr::Instance()->ProgressMissionListPool(missions);
  };
  api().onPopup +=
      [](const Ptr<proto::PopupReceiveData>& data, const proto::CommonReceiveData& cmndata) {
        // A popup reply goes through `Instance`, so it finds a manager even if none existed
        // before. The reply to an executed popup, below, is of use only to a manager that is
        // already there.
        ServiceLocator<PopupMgr>::Instance()->OnPopup(data, cmndata);
      };
  api().onPopupExec += [](const proto::CommonReceiveData& cmndata) {
    if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance())
      popups->OnPopupExec(cmndata);
  };
  routeRepliesOnDemand();
  fusion::CardFusionSender::Connect();
  CardSellSender::Connect();
}

void connectUi(App* app) {
  WebMgr::app_store_url = bind(app, &Title::APP_URL);
  // Opens what the popup manager has gathered. If there is no manager, no popup has been gathered
  // and the call does nothing.
  Gacha::open_popups = bind(app, [] {
    if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance())
      popups->OpenPopUpWindow();
  });
  WebMgr::bridge_completed = bind(app, [] { Title::setUIComponents(false); });
  UiHost::go_to_title = bind(app, &goToTitle);
  UiHost::go_home = bind(app, &goHome);
  UiHost::box_usage = bind(app, &boxUsage);
  UiHost::open_fusion = bind(app, [] { sceneMgr().pushNowAndChange(SCENE_CARDEXPFUSION); });
  UiHost::open_sale = bind(app, &openSale);
  // Only the card box is extended through this slot, although usage and sale are offered for every
  // kind of box.
  UiHost::extend_card_box = bind(app, [] {
    ui::cmn::ExtendedPurchaseExecutor::Instance()->Open(
        ui::cmn::ExtendedPurchaseExecutor::Extension::Card);
  });
}

void connectAssets(App* app) {
  // The asset host gives only a text, so the way out is fixed here: closing the dialog leads to
  // the title.
  AssetHost::open_error_dialog = bind(
      app, [](const std::string& text) { openErrorDialog(text, ERROR_DIALOG_CB::GOTO_TITLE); });
  AssetHost::open_download_screen = bind(app, &openDownloadScreen);
  // Bound to the item cache instead of `app`, so the callback's life follows the cache that it
  // updates. This also makes the wiring itself ask for the cache, where most others are looked up
  // only on a call.
  ModelHost::avatar_part_bought = bind(
      ItemCache::Instance(),
      [](const proto::AvatarShopBuyReceiveData& purchase) { itemCache().OnUseItem(purchase); });
  ModelHost::is_player_member = &battle::BattleDefs::isPlayerMemberType;
  ModelHost::is_pvp_mode = &battle::BattleDefs::isPvPMode;
  // Gathers one member's facts from up to three sources: the parameters, the actions and the
  // models. Each source may be absent, and its fields then keep their defaults, so outside a
  // battle the caller gets an untouched `BattleMember`.
  ModelHost::battle_member = bind(app, [](BATTLE5_MEMBER_TYPE type) {
    ModelHost::BattleMember member;
    const auto params = battle::BattleParamMgr::getInstance();
    if (const auto data = params ? params->getMemberData(type) : nullptr) {
      // Tells the caller that the three fields below come from real data. Without it they are only
      // defaults.
      member.has_data = true;
      // A member counts as a commander when its data holds a `dravel`.
      member.is_commander = bool(data->dravel);
      member.target = data->target_transform;
      member.effect_scale = data->effect_scale;
    }
    if (const auto actions = battle::BattleActionMgr::getInstance()) {
      const std::string& tag = actions->GetActionTag(type);
      // The tests run from cheap to costly and stop at the first failure: a tag must exist, the
      // action name must be acceptable, and only then is the file looked for. An empty tag
      // therefore never becomes part of a file name.
      member.has_death_play_list =
          !tag.empty() && battle::BattleActionMgr::isSafeActionName(tag, "enemy_death") &&
          fileLoader().isExistFile(battle::BattleActionMgr::GetPlayListName(tag, "enemy_death") +
                                   ".txt");
    }
    // A PvP battle holds its commanders' models apart from the battle's.
    if (const auto pvp_models = battle::PvPModelMgr::getInstance()) {
      // The choice of source hangs on the PvP manager, not on the model. If that manager exists
      // but has no model for this member, the battle's own models are not asked and `member.model`
      // keeps its default.
      if (const auto model = pvp_models->getPlayerModel(type)) member.model = model->control();
    } else if (const auto models = battle::BattleModelManage::instance()) {
      if (const auto* model = models->GetModelInfo(type)) member.model = model->control();
    }
    return member;
  });
  DataContainer::load_began += bind(app, &LoadingUIMgr::show);
  DataContainer::load_ended += bind(app, &LoadingUIMgr::hide);
  // Hands out the address of an event inside the scene manager, which is valid only while that
  // manager lives. It is therefore fetched at each use and should not be kept.
  IDataContainerBase::rendition_end_callback = bind(app, []() -> Event<>* {
    const Ref<scene::SimpleSceneMgr> scenes = scene::SimpleSceneMgr::getInstance();
    return scenes ? &scenes->rendition_end_callback : nullptr;
  });
}

void connectBattle(App* app) {
  using battle::StoryBattle;
  ModelHost::enters_battle += bind(
      app, [](Ref<ModelControlBase> control, BATTLE5_MEMBER_TYPE member, const std::string& tag) {
        battle::AnimationBattleEventCall::attachTo(control, member, tag);
      });
  // The row belongs to the story manager and is null when no story manager exists.
  StoryBattle::battle_row = bind(app, []() -> Ptr<const StoryBattleCsvData> {
    const Ref<StoryMgr> stories = StoryMgr::getInstance();
    return stories ? stories->btl_csvdata : nullptr;
  });
  StoryBattle::start_data = bind(app, &storyStartData);
  StoryBattle::deck_of = bind(app, [](BATTLE5_MEMBER_TYPE member) -> Ptr<const StoryDeckCsvData> {
    const Ref<StoryMgr> stories = StoryMgr::getInstance();
    return stories ? stories->getDeckCsvData(member) : nullptr;
  });
  // The lookups above may answer null, but the result of a battle and the way back have to reach
  // the story, so both go through `Instance`.
  StoryBattle::battle_ended =
      bind(app, [](bool is_win) { StoryMgr::Instance()->onStoryBattleResult(is_win); });
  StoryBattle::back_to_story = bind(app, [] { StoryMgr::Instance()->backStoryScene(); });
  StoryMgr::intro_story_ended =
      bind(app, [] { ServiceLocator<IntroMgr>::Instance()->endStoryC0(); });
  battle::ExploreRun::start_data = bind(app, []() -> const proto::ExploreStartReceiveData* {
    const Ref<ExploreMgr> explores = exploreMgrIfAny();
    // `has_exec_data` is asked before `exec_data()` is read. The pointer is borrowed from the
    // exploration's data, and null means that no exploration has been entered.
    return explores && explores->has_exec_data() ? explores->exec_data().enter_data.get() : nullptr;
  });
  battle::ExploreRun::start =
      bind(app, [] { ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend(); });
  battle::ExploreRun::resend_end =
      bind(app, [] { ServiceLocator<ExploreMgr>::Instance()->ExploreEndSend(); });
  battle::ExploreRun::camera = bind(app, []() -> Ref<SceneObject> {
    const Ref<Explore::Explore_Camera> camera = Explore::Explore_Camera::instance();
    return camera ? camera->object() : nullptr;
  });
  battle::ExploreRun::add_camera = bind(app, [] {
    const Ref<SceneObject> camera = SceneObject::findWithTag(Camera::kMainTag);
    // The component is added only if the main camera lacks it, so repeated calls leave a single
    // one. Without an object that carries the main tag, nothing happens.
    if (camera && !camera->getComponent<Explore::Explore_Camera>()) {
      camera->addComponent<Explore::Explore_Camera>();
    }
  });
  StoryBattle::holds_unlock_notices = bind(app, [] {
    // Without a guide nothing is held back, so unlock notices are shown as usual.
    const Ref<QuestGuideMgr> guide = QuestGuideMgr::getInstance();
    return guide && guide->HasFlag(QuestGuide::Flags::DisableUnlock);
  });
  // A solo play whose start reply says so has its steps computed by the server.
  battle::BattleHost::is_solo_online = bind(app, [] {
    const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
    using Play = TeamBtMgr::PLAY_MODE;
    // The mode is tested as well as the reply, so solo start data that is still held does not make
    // a play in another mode count as online. The reply is checked for null before its flag is
    // read.
    return teams && (teams->mp_play_mode == Play::SOLO || teams->mp_play_mode == Play::ALCHEMIST) &&
           teams->mp_solo_start_data && teams->mp_solo_start_data->is_solo_online != 0;
  });
  // A room's battles run at the room's speed; a room that names none runs at the normal one.
  battle::BattleHost::room_game_speed = bind(app, []() -> float {
    // The raid room comes first, then the arena's room, then 1. A raid room with `game_speed` 0
    // does not count as naming a speed, so the question passes on to the arena. The raw value only
    // decides who answers; the factor returned comes from `GetBattleGameSpeed`.
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    if (rooms && rooms->mp_room_info.game_speed > 0) return rooms->GetBattleGameSpeed();
    // The slot is read when the speed is asked for, so it does not matter that it is filled only
    // further down.
    const auto& pvp = battle::BattleHost::pvp_room_game_speed;
    return pvp ? pvp() : 1;
  });
  // The arena's live room speaks in its host's view: the second player sees the sides swapped.
  battle::BattleHost::pvp_room_game_speed = bind(app, []() -> float {
    const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
    return arena_room && arena_room->roomInfo().game_speed > 0 ? arena_room->GetBattleGameSpeed()
                                                               : 1;
  });
  battle::BattleHost::pvp_room_member_type =
      bind(app, [](BATTLE5_MEMBER_TYPE type) -> BATTLE5_MEMBER_TYPE {
        const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
        const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
        // Sides are converted only in a live PvP battle. In any other mode, or without a room or a
        // battle, the member type comes back unchanged.
        if (!arena_room || !battles || battles->_battle_mode() != BATTLE5_MODE::PVP_ONLINE)
          return type;
        const BATTLE5_MEMBER_TYPE converted = arena_room->convMemberType(type);
        // NONE from the room means that it has no counterpart for this member, and the type given
        // is kept. The caller thus receives NONE only if it passed NONE.
        return converted == BATTLE5_MEMBER_TYPE::NONE ? type : converted;
      });
  battle::BattleHost::selected_stage_type = bind(app, []() -> std::optional<STAGE_TYPE> {
    const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
    // An empty answer means that no boss group is selected, which differs from any stage type.
    if (!teams || !teams->mp_select_boss_group) return std::nullopt;
    return teams->mp_select_boss_group->stage_type;
  });
}

// What the arena and the race add to the facts of a battle that ends.
void connectResults(App* app) {
  // The two managers add their facts independently. If one is absent its field stays as the caller
  // set it, and nothing is reported back.
  ResultMgr::add_pvp_online_facts = bind(app, [](ResultMgr::TempInfo& info) {
    if (const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance())
      info.room_id = arena_room->roomID();
    if (const Ref<PvPMgr> arena = PvPMgr::getInstance())
      info.pvp_battle_mode = toInt(arena->mp_pvp_battle_mode);
  });
  ResultMgr::add_team_race_facts = bind(app, [](ResultMgr::TempInfo& info) {
    const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
    // False tells the result code that there is no race, and `info` is then left untouched.
    if (!race) return false;
    info.floor_id = race->floor_id();
    info.room_id = race->my_roomid();
    return true;
  });
}

// What the stage and tower quests tell the team battles that they start.
void connectQuests(App* app) {
  TeamBtMgr::select_stage_boss = bind(app, [](TeamBtMgr& teams) {
    const Ref<StageMgr> stage = StageMgr::getInstance();
    // The list of bosses is tested before `_raid_boss()` reads from it. On this early return the
    // team manager keeps the selection it had, so a boss chosen elsewhere is not wiped.
    if (!stage || stage->_select_stage._stage_info.raid_boss.empty()) return;
    // Group and boss are set together, so that both come from the same stage.
    teams.mp_select_boss_group = stage->_select_stage._raid_boss().boss_group;
    teams.mp_select_boss_info = stage->_select_boss;
  });
  TeamBtMgr::add_quest_place = bind(app, [](proto::TeamBattleSceneTransitionInfo& info) {
    if (const Ref<StageMgr> stage = StageMgr::getInstance();
        stage && stage->_select_stage._stage_info.stageid != 0) {
      // A stage id of 0 means that no stage is selected, and both stage fields then keep their
      // values. The area needs `_show_data` as well, so an id may be sent without an area.
      info.stageid = stage->_select_stage._stage_info.stageid;
      if (stage->_show_data) info.stage_areaid = stage->_show_data->stage_quest.areaid;
    }
    if (const Ref<tower_quest::TowerQuestMgr> tower = tower_quest::TowerQuestMgr::getInstance()) {
      // Filled in whenever a tower manager exists, whatever the status of the tower quest.
      info.tower_floor = tower->selectFloor;
      const Ref<TowerQuestEntry> entry = TowerQuestEntry::getInstance();
      const bool is_deck_select =
          entry && entry->GetStatusTowerQuest() == TowerQuestEntry::TowerQuestStatus::SelectDeck;
      // Also changes the session, not just `info`. With floor 12 selected while the deck is being
      // chosen, 12 is stored; in any other status 0 is stored, which clears an older floor, though
      // `tower_floor` is 12 in both cases.
      gameMgr().TowerDeckSelectFloor = is_deck_select ? tower->selectFloor : 0;
    }
  });
}

void connectPuppets(App* app) {
  ModelHost::is_changing_scene = bind(app, [] { return !sceneMgr().step_none(); });
  ModelHost::bind_voices = bind(app, [](const std::string& archive, Action on_bound) {
    ServiceLocator<SoundMgr>::Instance()->bindCpk(archive, on_bound);
  });
  // Unbinding does not create a sound manager: if there is none, there is no archive to let go.
  ModelHost::unbind_voices = bind(app, [](const std::string& archive) {
    if (const auto sounds = ServiceLocator<SoundMgr>::getInstance()) sounds->unbindCpk(archive);
  });
}

// The shell's back key, scene changes and music, which the features take part in.
void connectShell(App* app) {
  // Either a running tutorial script or a busy shop blocks the key. A manager that does not exist
  // blocks nothing.
  AppHost::back_key_blocked = bind(app, [] {
    const auto tutorials = tutorial::TutorialMgr::getInstance();
    const auto shop = ServiceLocator<ShopMgr>::getInstance();
    return (tutorials && tutorials->IsScriptPlaying()) || (shop && shop->is_gamesv_busy());
  });
  // Asked without creating it: a touch after release must not bring the web view back.
  AppHost::page_open = bind(app, [] {
    const Ref<WebMgr> web = WebMgr::getInstance();
    return web && web->is_open();
  });
  // Not the opposite of `page_open`: while the web manager exists with its page closed, both are
  // false.
  AppHost::web_view_gone = bind(app, [] { return !WebMgr::getInstance(); });
  AppHost::menu_open = bind(app, [] {
    const auto menu = menu::Menu::Instance();
    return menu && menu->is_open();
  });
  AppHost::close_menu = bind(app, [] { menu::Menu::Instance()->SwitchMenu(); });
  AppHost::menu_created = bind(app, &menu::Menu::IsCreate);
  // The steps of a scene change go to different listeners: the intro hears the start and the
  // display, the web view hears the leaving, and the quest guide hears the entry. Each is told
  // only if it exists, so a scene change creates none of them.
  AppHost::scene_changing += bind(app, [] {
    if (const auto intro = ServiceLocator<IntroMgr>::getInstance()) intro->notifyChangeScene();
  });
  AppHost::scene_left += bind(app, [] {
    if (const auto web = WebMgr::getInstance()) web->notifyChangeScene();
  });
  AppHost::scene_shown += bind(app, [] {
    if (const auto intro = ServiceLocator<IntroMgr>::getInstance()) intro->notifyUpdateDisplay();
  });
  AppHost::scene_entered += bind(app, [] {
    if (const auto guides = QuestGuideMgr::getInstance()) guides->SetupGuide(0);
  });
  // An empty answer means that no exploration runs, so the sound code can tell that case from any
  // music id.
  Sound::stage_bgm_id = bind(app, []() -> std::optional<int32_t> {
    const Ref<ExploreMgr> explores = exploreMgrIfAny();
    return explores ? std::optional(explores->stage_bgm_id()) : std::nullopt;
  });
}

}  // namespace

// The pointer to `app` is passed down as the owner that `bind` ties the callbacks to. The
// functions above fill slots without calling them, so the features need not be ready yet.
void connectServices(App& app) {
  connectShell(&app);
  connectNetwork(&app);
  connectUi(&app);
  connectAssets(&app);
  connectPuppets(&app);
  connectBattle(&app);
  connectResults(&app);
  connectQuests(&app);
  connectSession(app);
  connectScripts(app);
}

void connectSessionNotices(App& app) {
  // A start-up that failed part-way comes here again, with the same session.
  gameMgr().onNotificationInfoChanged.removeAll(&app);
  // `bind` marks the handler with `app`, the key by which `removeAll` has just cleared the earlier
  // one. A handler added without this owner would stay, and each repeated start would add one
  // more. The removal also takes away anything else bound to `app` on this event.
  gameMgr().onNotificationInfoChanged +=
      bind(&app, [](const Ptr<proto::HomeNotificationInfo>& info) {
        if (const auto menu = menu::Menu::Instance()) menu->SetNotification(info);
      });
}
