#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/envelope.h"
#include "raid/partner_select/team_sl_pl.h"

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
  void OpenDeckView(int32_t user_id, int32_t rental_idx);
  void OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx);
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
  void OnDravelDeckOK();
  void OnPartnerRentalDeckOK();
  void OnPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT next_type);
  // In room play the deck select's OK makes the room, on the game server and then on the battle
  // room server, and goes to the room.
  void OnRoomCreate();
  Routine RoomCreateSend();
  // Shows the text and goes home when it is closed.
  void failHome(std::string message);
  void StartSend(const TeamSlPl::Party& partners);
  void onStartReply(const proto::CommonReceiveData& cmndata);
  void OnStageStart();
  Routine openMap();
  void leavePage(PAGE next);
  void enterPage(PAGE page, bool is_ok);
  void openDeckView(PAGE page);
  void leaveScene();

  Ref<TextureWidget> m_bg_tex;
  PAGE m_page = PAGE_STAGE_NONE;
  bool m_is_busy = false;
  bool m_is_map_ready = false;
  int32_t m_select_user_id = 0;
  DRAVEL_TYPE m_select_my_deck_dravel_type{};
  int32_t m_select_deck_idx = 0;
  COMPONENT(StageSt, SceneBaseBehaviour, BIND(m_bg_tex));
};
