/*
 * Runs the area map as two chains that meet at the routes. SetStageInfo() asks for the icons,
 * onIconArrived() counts them in and OnCreateRouteObject() joins them; Show() leads through
 * tutorial, reset dialog and clear notices to releaseRoutes() and then the mini stories. Either
 * chain may end first, so m_is_route_made and m_is_notice_done decide which of them starts the
 * release. What has been told is taken out of StageMgr's _show_data, so a later Show() does not
 * repeat it. While IsBusy() holds, no stage can be selected and StageSt does not leave the map
 * page.
 */
#include "quest/stage/stage_sl.h"

#include "assets/pictures/texture_mgr.h"
#include "platform/web/web_mgr.h"
#include "quest/stage/stage_icon.h"
#include "quest/stage/stage_info.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_notices.h"
#include "quest/stage/stage_st.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "story/events/npc_event_mgr.h"
#include "story/events/npc_event_scriptor.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(StageSl);
REGISTER_COMPONENT(StageSlInfo);

namespace {

// The picture id is padded to eight digits: 12 gives Bg_Stage00000012.
constexpr std::string_view kBackground = "05_Image_Assets/bg/Bg_Stage{0:08d}";
constexpr int32_t kResetTexts = 50;
constexpr int32_t kResetTitle = 10;
constexpr int32_t kResetBody = 11;

ScreenEffectMgr& walls() { return *ScreenEffectMgr::Instance(); }

void openInfoPage() {
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (!stage || !stage->_show_data || stage->_show_data->stage_quest.info_url.empty()) return;
  WebMgr::Instance()->openWeb(stage->_show_data->stage_quest.info_url, true);
}

}  // namespace

void StageSlInfo::Initialize() {
  StageMgr::Instance()->_notify_update_time += bind(this, &StageSlInfo::OnNotifyUpdateTime);
}

void StageSlInfo::SetData() {
  // A time update can arrive while the panel is closed; the former state is put back so that
  // setting the text does not show it.
  const bool was_active = object()->activeSelf();
  object()->setActive(true);
  m_info_label->set_text(StageMgr::Instance()->_time_left_string);
  object()->setActive(was_active);
}

void StageSlInfo::OpneAndSetData() {
  if (is_open) return;
  SetData();
  Open();
}

void StageSlInfo::OnClickInfo() {
  if (is_open) openInfoPage();
}

void StageSlInfo::onDestroyed() {
  // StageSt::onDestroyed() may have deleted the manager already, so it is checked before the
  // handler is taken off.
  if (const Ref<StageMgr> stage = StageMgr::getInstance()) {
    stage->_notify_update_time -= bind(this, &StageSlInfo::OnNotifyUpdateTime);
  }
  UI_InOutObject::onDestroyed();
}

// Has to run before SetStageInfo(), because it clears the busy flags that SetStageInfo() raises. A
// second call would add the click handlers again.
void StageSl::Initialize() {
  _is_create_icon = false;
  _is_create_route_obj = false;
  _is_play_mini_story = false;
  m_back_btn->click_callback += bind(this, &StageSl::OnBack);
  m_map_info_btn->click_callback += bind(this, &StageSl::OnMapInfo);
  m_info->Initialize();
}

void StageSl::onFrame() {
  SceneBaseBehaviour::onFrame();
  // The remaining time counts down while the map is shown.
  if (const Ref<StageMgr> stage = StageMgr::getInstance(); stage && _is_open) stage->onFrame();
}

void StageSl::SetStageInfo() {
  const Ref<StageMgr> stage = StageMgr::Instance();
  const proto::StageQuestInfo* area = stage->_show_data ? &stage->_show_data->stage_quest : nullptr;
  if (area)
    TextureMgr::loadAsyncSceneBg(fmt::format(fmt::runtime(kBackground), area->area_pictid),
                                 m_bg_tex);
  _is_create_icon = true;
  m_icon_graph = stage::StageIconGraphBuilder::buildGraph(area);
  const auto count = m_icon_graph ? std::ssize(m_icon_graph->_node_list()) : 0;
  // Set to the full count before the first request, so the chain goes on with the last icon: for
  // three stages it runs 3, 2, 1, 0, and the third arrival makes the routes.
  m_icons_to_come = static_cast<int32_t>(count);
  // An area without stages goes on at once.
  if (count == 0) {
    _is_create_icon = false;
    return OnCreateRouteObject();
  }
  walls().wall();
  for (int32_t i = 0; i < count; ++i) {
    const proto::StageQuestObject& info = *m_icon_graph->_node_list()[i].info;
    // The y coordinate is negated: a stage with posY 120 is placed at -120.
    const Placement placement({static_cast<float>(info.posX), static_cast<float>(-info.posY), 0},
                              Quat{1, 0, 0, 0}, Global::ANCHOR::L, Global::LAYER::STAGE_ICON);
    UIMgr::create2DAsync("Stage/StageIcon", placement,
                         bind(this, [this, i](Ref<SceneObject> obj) { onIconArrived(i, obj); }),
                         this);
  }
}

void StageSl::onIconArrived(int32_t node, Ref<SceneObject> obj) {
  // Counted down even when the icon could not be made; otherwise one failed icon would keep the
  // map busy for good.
  --m_icons_to_come;
  const Ref<ui::common::StageIcon> icon =
      obj ? obj->getComponent<ui::common::StageIcon>() : nullptr;
  if (icon && m_icon_graph) {
    auto& entry = m_icon_graph->_node_list().at(node);
    entry.obj = obj;
    obj->set_name(fmt::format("Stage{}", entry.info->stageid));
    icon->setInfo(*entry.info);
    icon->calcIconColor(entry.info->is_release_now != 0);
    icon->setScaleLoopAnim(false);
    // Show() may have run before this icon arrived, so the icon takes on the visibility last set.
    obj->setActive(_is_icon_visible);
    icon->onClickIconFunc += bind(this, &StageSl::SelectStage);
    m_icon_list.push_back(icon);
  }
  if (m_icons_to_come > 0) return;
  _is_create_icon = false;
  OnCreateRouteObject();
}

void StageSl::OnCreateRouteObject() {
  _is_create_route_obj = true;
  if (!m_icon_graph) {
    _is_create_route_obj = false;
    return walls().clearWall();
  }
  m_icon_graph->createRouteObject(bind(this, [this] {
    const Ref<StageMgr> stage = StageMgr::Instance();
    const std::vector<int32_t> fresh =
        stage->_show_data ? stage->_show_data->new_clear_stage : std::vector<int32_t>{};
    auto& nodes = m_icon_graph->_node_list();
    bool has_fresh_node = false;
    for (const auto& node : nodes) {
      const bool is_fresh = std::ranges::find(fresh, node.info->stageid) != fresh.end();
      has_fresh_node = has_fresh_node || is_fresh;
      // Routes that start at a newly cleared stage are left to the release direction. With stages
      // 1 and 2 clear and 2 new, the route from 1 to 2 is lit here if 2 can be challenged, and
      // those from 2 onwards are not.
      if (is_fresh || !node.isClear()) continue;
      for (const int32_t next : node.next_list) {
        // next is a position in the node list, whereas getRoute() takes stage ids.
        if (!nodes.at(next).isChallengePossible()) continue;
        if (const Ptr<stage::Route> route =
                m_icon_graph->getRoute(node.info->stageid, nodes[next].info->stageid)) {
          route->setEnableIcons(true);
        }
      }
    }
    m_is_route_made = true;
    // With a new clear on this map the wall and the busy flag stay up until OnPlayMiniStory()
    // lowers them after the direction.
    if (!has_fresh_node) {
      _is_create_route_obj = false;
      walls().clearWall();
    }
    // The notices have ended and left the release to these routes.
    if (m_is_notice_done && !fresh.empty()) releaseRoutes();
  }));
}

void StageSl::Open() {
  if (_is_open) return;
  _is_open = true;
  walls().wall();
  m_back_btn->Open(bind(this, [] { walls().clearWall(); }));
  m_map_info_btn->Open();
  m_info->OpneAndSetData();
}

// Nothing is called back when the map is already closed, so a caller that depends on end_callback
// checks _is_open first, as PlayMiniStory() does. Otherwise it runs once the back button has slid
// out.
void StageSl::Close(Action end_callback) {
  if (!_is_open) return;
  _is_open = false;
  // The map tutorial may have been paused by its ScriptPause signal; closing the map lets it run
  // on.
  if (mapTutorialScript) mapTutorialScript->pause(false);
  walls().wall();
  m_back_btn->Close(bind(this, [end_callback] {
    walls().clearWall();
    if (end_callback) end_callback();
  }));
  m_map_info_btn->Close();
  m_info->Close();
}

void StageSl::Show() {
  SetIconVisible(true);
  if (!m_has_run_tutorial) {
    // Raised before the script runs because its end calls Show() again; that second pass skips the
    // tutorial and goes on with the reset and the notices. If no script comes back, this same pass
    // goes on.
    m_has_run_tutorial = true;
    mapTutorialScript = tutorial::TutorialMgr::Instance()->runScript(
        TUTORIAL_FLAG::STAGE_QUEST_MAP,
        bind(this, [this](ScriptorBase&) { OnTutorialScriptEnd(); }));
    if (mapTutorialScript) {
      mapTutorialScript->AddSignalFunc("ScriptPause",
                                       [](ScriptorBase& script) { script.pause(true); });
      return;
    }
  }
  const Ref<StageMgr> stage = StageMgr::Instance();
  if (stage->_show_data && stage->_show_data->stage_quest.is_reset == 1) {
    // Lowered in the held data, so a return to the map does not open the dialog again.
    stage->_show_data->stage_quest.is_reset = 0;
    DialogMgr::Instance()->openOneBtnLargeDialog(
        StrTable::format(StrTable::STAGE, kResetTexts, kResetTitle),
        StrTable::format(StrTable::STAGE, kResetTexts, kResetBody),
        StrTable::format(StrTable::COMMON, 0, 2), {}, {}, bind(this, &StageSl::OnStageClear));
    return;
  }
  OnStageClear();
}

void StageSl::OnTutorialScriptEnd() { Show(); }

void StageSl::OnStageClear() {
  const Ref<StageMgr> stage = StageMgr::Instance();
  if (!stage->_show_data) return OnPlayMiniStory();
  stage::NotificationProcesser::exec(stage->_show_data->stage_clear, bind(this, [this] {
                                       const auto data = StageMgr::Instance()->_show_data;
                                       data->stage_clear.clear();
                                       m_is_notice_done = true;
                                       // Only a release direction waits for the routes.
                                       if (m_is_route_made || data->new_clear_stage.empty())
                                         releaseRoutes();
                                     }));
}

// After the notices, once every route has its lights: a direction without them would light
// nothing. Without new clears it goes straight on to the mini stories.
void StageSl::releaseRoutes() {
  const Ptr<proto::StageQuestShowReceiveData> data = StageMgr::Instance()->_show_data;
  const std::vector<int32_t> fresh = std::exchange(data->new_clear_stage, {});
  if (fresh.empty() || !m_icon_graph) return OnPlayMiniStory();
  const std::vector<Ptr<stage::Route>> routes = m_icon_graph->getDirectionRouteList(fresh);
  if (routes.empty()) return OnPlayMiniStory();
  m_route_director = makePtr<stage::RouteDirector>(routes);
  m_route_director->startDirection(bind(this, &StageSl::OnPlayMiniStory));
}

void StageSl::OnPlayMiniStory() {
  _is_create_route_obj = false;
  walls().clearWall();
  startRoutine(PlayMiniStory());
}

// Walks the talks of the stages in order and waits for a script to end before it takes the next.
// The busy flag covers the whole walk, so stages cannot be selected between two stories either.
Routine StageSl::PlayMiniStory() {
  _is_play_mini_story = true;
  bool menus_closed = false;
  const Ref<StageMgr> stage = StageMgr::Instance();
  const Ref<NPCEventMgr> events = NPCEventMgr::Instance();
  // Held, so that a reply that comes while a story plays leaves the list being walked alone.
  if (const auto shown = stage->_show_data) {
    for (auto& info : shown->stage_quest.stage_object) {
      for (auto& talk : info.talk_info) {
        if (talk.talkid == 0 && talk.script_name.empty()) continue;
        // The id and name are taken out before the script is asked for, so a talk whose script
        // does not come or is dropped is not tried again.
        stage->_mini_story_id = std::exchange(talk.talkid, 0);
        stage->_mini_story_scrname = std::exchange(talk.script_name, {});
        const Ptr<NPCEventScriptor> script =
            events->play(NPCEventMgr::EVENT_TYPE::MINISTORY_STAGEQUEST, {});
        if (!script) continue;
        walls().wall();
        co_await until([&] { return events->_state() != NPCEventMgr::STATE::INIT; });
        walls().clearWall();
        if (!script->isValid() || script->isEnd()) continue;
        // Shared with the script's end, which may come after this routine has gone.
        const auto finished = std::make_shared<bool>(false);
        const auto begin = [script, finished] {
          script->start(false, [finished](ScriptorBase&) { *finished = true; });
        };
        // Menu, icons and map go away for the first story that really starts, not before. With
        // three talks of which the first gives no script, the second closes the map and begins
        // when it has slid out, and the third begins at once.
        if (!menus_closed) {
          menus_closed = true;
          if (const Ref<menu::Menu> main_menu = menu::Menu::Instance())
            main_menu->AllOpenMenu(false);
          SetIconVisible(false);
          // A map already closed has no slide to wait for.
          if (_is_open) {
            Close(begin);
          } else {
            begin();
          }
        } else {
          begin();
        }
        // A script that the player drops without playing it ends the wait as well.
        co_await until([&] { return *finished || script->isEnd(); });
      }
    }
  }
  // If no story began, nothing was closed and the map is left as it is.
  if (menus_closed) {
    if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) main_menu->AllOpenMenu(true);
    SetIconVisible(true);
    Open();
  }
  _is_play_mini_story = false;
  co_await nextFrame();
}

void StageSl::SetIconVisible(bool visible) {
  _is_icon_visible = visible;
  for (const auto& icon : m_icon_list) {
    if (!icon) continue;
    icon->object()->setActive(visible);
    icon->setScaleLoopAnim();
  }
}

void StageSl::SetBackTextureEnable(bool is_enable) { m_bg_tex->object()->setActive(is_enable); }

void StageSl::SelectStage(int32_t stage_id) {
  if (IsBusy()) return;
  const Ref<StageMgr> stage = StageMgr::Instance();
  const auto& stages = stage->_stage_list();
  const auto found = std::ranges::find_if(stages, [stage_id](const StageMgr::Stage& each) {
    return each._stage_info.stageid == stage_id;
  });
  if (found == stages.end() || !found->_is_require) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  // The manager selects by position, not by id: in a list with ids 11, 12 and 13 a tap on 12
  // selects 1. The choice has to be made before StageInfo takes its data and the page is turned.
  stage->SelectStage(static_cast<int32_t>(found - stages.begin()));
  StageInfo::Instance()->SetData();
  StageSt::Instance()->notifyNext();
}

void StageSl::OnBack() {
  if (_is_open) StageSt::Instance()->notifyBack();
}

void StageSl::OnMapInfo() {
  if (_is_open) openInfoPage();
}

void StageSl::onDestroyed() {
  // The icons were made through UIMgr and are destroyed here before the graph, which refers to the
  // same objects, is released.
  for (const auto& icon : m_icon_list) {
    if (icon) destroy(icon->object());
  }
  m_icon_list.clear();
  if (m_icon_graph) m_icon_graph->release();
  m_icon_graph.reset();
  if (m_route_director) m_route_director->release();
  m_route_director = nullptr;
  if (mapTutorialScript) mapTutorialScript->release();
  mapTutorialScript = nullptr;
  TSceneBaseBehaviourSingleton<StageSl>::onDestroyed();
}
