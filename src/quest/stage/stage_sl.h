#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "quest/stage/stage_icon_graph.h"
#include "ui/sliding/ui_in_out.h"

class Scriptor;
class ScriptorBase;

namespace ui::common {
class StageIcon;
}
namespace stage {
class RouteDirector;
}

// The panel with the area's remaining time.
class StageSlInfo : public UI_InOutObject {
 public:
  void Initialize();
  void SetData();
  void OpneAndSetData();
  void onDestroyed() override;

 private:
  void OnNotifyUpdateTime() { SetData(); }
  void OnClickInfo();

  Ref<Label> m_info_label;
  COMPONENT(StageSlInfo, UI_InOutObject, BIND(m_info_label), HANDLERS(OnClickInfo));
};

// The area map of the stage quest: its stages as icons joined by routes. Opening it tells of the
// reset, the stages cleared and the routes they released, in that order.
class StageSl : public TSceneBaseBehaviourSingleton<StageSl> {
 public:
  void Initialize();
  void SetStageInfo();
  void Open();
  void Close(Action end_callback);
  void Show();
  void Hide() { SetIconVisible(false); }
  void SetIconVisible(bool visible);
  void SetBackTextureEnable(bool is_enable);
  // While icons or routes are made, or a mini story plays.
  bool IsBusy() const { return _is_create_icon || _is_create_route_obj || _is_play_mini_story; }
  void SelectStage(int32_t stage_id);
  bool isOpen() const { return _is_open; }

  void onDestroyed() override;
  void onFrame() override;

 private:
  void OnBack();
  void OnMapInfo();
  void OnStageClear();
  void OnCreateRouteObject();
  void releaseRoutes();
  void OnPlayMiniStory();
  void OnTutorialScriptEnd();
  Routine PlayMiniStory();
  void onIconArrived(int32_t node, Ref<SceneObject> obj);

  Ref<UI_InOutBtn> m_back_btn;
  Ref<UI_InOutBtn> m_map_info_btn;
  Ref<StageSlInfo> m_info;
  Ref<TextureWidget> m_bg_tex;
  std::vector<Ref<ui::common::StageIcon>> m_icon_list;
  std::optional<stage::StageIconGraph> m_icon_graph;
  Ptr<stage::RouteDirector> m_route_director;
  Ptr<Scriptor> mapTutorialScript;
  bool m_has_run_tutorial = false;
  bool m_is_notice_done = false;
  bool m_is_route_made = false;
  int32_t m_icons_to_come = 0;
  bool _is_open = false;
  bool _is_icon_visible = false;
  bool _is_create_icon = false;
  bool _is_create_route_obj = false;
  bool _is_play_mini_story = false;
  COMPONENT(StageSl, SceneBaseBehaviour, BIND(m_back_btn, m_map_info_btn, m_info, m_bg_tex));
};
