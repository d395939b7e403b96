#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/envelope.h"

// The stage quest scene: the area map, a stage's information and difficulties, then the deck and
// the battle. Its pages are sub-scenes; the area's data live in `StageMgr`.
class StageSt : public TSceneBaseBehaviourSingleton<StageSt> {
 public:
  enum PAGE {
    PAGE_STAGE_NONE,
    PAGE_STAGE_SELECT,
    PAGE_STAGE_INFO,
    PAGE_STAGE_DECK,
    sizeof_PAGE,
    PAGE_STAGE_PARTNER,
    PAGE_STAGE_DECK_VIEW,
    PAGE_STAGE_MY_DECK_VIEW,
    PAGE_CLEAR_DECK_VIEW,
    PAGE_DEFEAT_RANKING_DECK_VIEW
  };

  PAGE page() const { return m_page; }
  void OpenPage(PAGE page, bool is_ok);
  void notifyNext();
  void notifyBack() override { notifyBack(false); }
  void notifyBack(bool is_ok);
  void OpenClearDeckView() { OpenPage(PAGE_CLEAR_DECK_VIEW, false); }
  void OpenDefeatRankingDeckView() { OpenPage(PAGE_DEFEAT_RANKING_DECK_VIEW, false); }
  bool CheckProtoStartError(const proto::CommonReceiveData& cmndata);

  void onCreate() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PostStart() override;

 private:
  void OnCardShow(bool res);
  void OnStageStart();
  Routine openMap();
  void leavePage(PAGE next);
  void enterPage(PAGE page, bool is_ok);
  void leaveScene();

  Ref<TextureWidget> m_bg_tex;
  PAGE m_page = PAGE_STAGE_NONE;
  bool m_is_busy = false;
  bool m_is_map_ready = false;
  COMPONENT(StageSt, SceneBaseBehaviour, BIND(m_bg_tex));
};
