/*
 * Declares the tower quest scene as a state machine over TowerQuestStatus: buttons, the deck page
 * and the partner page call its public handlers, which end in OpenPage or in a start request. The
 * private half covers loading, the result effects and the start of a floor. Two error flags carry
 * load failures from the reply callbacks to PostStart, which acts on them once the requests are
 * over.
 */
#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/quest/tower_quest.h"
#include "net/api/records/envelope.h"
#include "raid/partner_select/team_sl_pl.h"
#include "shop/windows/cmn_window_item_use.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

class Scriptor;

namespace tower_quest {
class TowerQuestSelect;
class TowerQuestRanking;
}  // namespace tower_quest

// The tower quest scene: loads the tower, turns its pages, and starts a floor.
class TowerQuestEntry : public TSceneBaseBehaviourSingleton<TowerQuestEntry> {
 public:
  // notifyNext adds 1 to the value, so None to SelectPartner must stay in this order. The values
  // after them are reached by name.
  enum class TowerQuestStatus {
    None,
    SelectQuest,
    SelectDeck,
    SelectPartner,
    PartnerView,
    ShowRanking,
    ClearDeckView,
    PAGE_STAGE_DECK_VIEW,
    // The load failed. No page is open and back leads home.
    Err,
    sizeof_TowerQuestStatus
  };

  void OpenPage(TowerQuestStatus status);
  void notifyNext();
  void notifyBack() override;
  void onClickRanking() { OpenPage(TowerQuestStatus::ShowRanking); }
  void OpenClearDeckView() { OpenPage(TowerQuestStatus::ClearDeckView); }
  void OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx);
  void OnPartnerRentalDeckOK();
  void OnDeckOK();
  void OnPartnerOK(const TeamSlPl::Party& partnaers, TeamSlPl::NEXT next_type);
  void OnPartnerBack() { notifyBack(); }
  // A floor that is a story plays it after asking, and comes back here.
  void onSubStoryEnter(const proto::TowerQuestFloorInfo& info);
  // True means an error was found and already shown to the player.
  bool CheckProtoStartError(const proto::CommonReceiveData& cmndata);
  TowerQuestStatus GetStatusTowerQuest() const { return statusTowerQuest; }
  bool isConnecting() const { return isConnectiong; }

  void onCreate() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  void OnCardShow(bool res);
  void OnFirstInitialize();
  void OnPlayEffectQuestWin(const proto::TowerQuestWinInfo& win);
  void OnPlayEffectQuestLose(const proto::TowerQuestLoseInfo& lose);
  void OnFinishFirstInitialize();
  void OnTowerQuestShow(const proto::CommonReceiveData& cmndata);
  void startFloor();
  void startFloorWithPartners(const TeamSlPl::Party& partnaers);
  // Asks before a floor that costs an item, and then runs `start`.
  void confirmItemUse(Action start);
  bool hasItemsFor(const proto::TowerQuestFloorInfo& floor);
  void onStartReply(const proto::CommonReceiveData& cmndata);
  void leavePage();
  static bool hasSelectedFloor();

  void OnStartQuestSelect();

  Ref<TextureWidget> bgTexture;
  Ref<UI_InOut> partnerButton;
  // Null when no tutorial runs; onDestroyed releases it.
  Ptr<Scriptor> towerEntryScriptor;
  LazyWindow<ui::cmn::CmnWindowItemUse> m_item_use_window{"Cmn_WindowItemUse"};
  // The page now shown. OpenPage writes it after leavePage has used the old value.
  TowerQuestStatus statusTowerQuest = TowerQuestStatus::None;
  // A request is running, or the battle scene is being loaded. Navigation and OK presses are
  // dropped meanwhile.
  bool isConnectiong = false;
  // The reward icons' shared templates are still loading.
  bool isLoading = false;
  // The tower request was refused.
  bool isError = false;
  // True until the card request reports success, so silence counts as failure.
  bool isCardError = true;
  COMPONENT(TowerQuestEntry, SceneBaseBehaviour, BIND(bgTexture, partnerButton),
            HANDLERS(notifyNext, onClickRanking));
};
