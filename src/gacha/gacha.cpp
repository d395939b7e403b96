/*
 * Runs the gacha screen from its first requests to the change of scene that ends it. PreStart
 * sends for the catalogue and the items, and PretreatScene waits for both before it fills the
 * selector, starts the executor and lists, and plays the opening. A chosen group then goes to the
 * executor, which answers through events: a cancel can bring the menu button back, a successful
 * draw leads to the result scene. GachaMgr carries the reply across that change.
 */
#include "gacha/gacha.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "gacha/gacha_mgr.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "gacha/lineup/gacha_lists.h"
#include "gacha/select/lineup_sl.h"
#include "platform/web/web_mgr.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/parts/menu/menu.h"

using proto::GachaInfo;

REGISTER_COMPONENT(Gacha);

namespace {

constexpr char kBackIn[] = "Cmn_Std_In02_00";
constexpr char kBackOut[] = "Cmn_Std_Out02_00";
constexpr char kMoneyIn[] = "Cmn_Std_In03_00";
constexpr char kMoneyOut[] = "Cmn_Std_Out03_00";
constexpr int32_t kRegulationTexts = 10;
constexpr int32_t kRegulationText = 11;

Ref<GachaMgr> gachaMgr() { return ServiceLocator<GachaMgr>::Instance(); }

bool isLineupSelectOpen() {
  const Ref<LineupSelectWindow> select = LineupSelectWindow::getInstance();
  return select && select->_is_open();
}

// The reward pictures that the draw fetched are in place before the result is made.
bool downloadsIdle() {
  // With no loader the answer is false, the same as while a download is running.
  return ServiceLocator<FileLoader>::getInstance() && !fileLoader().isDownloading();
}

}  // namespace

void Gacha::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(Global::SCENE_LINEUP_SELECT_NAME);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

Routine Gacha::PreStart() {
  m_executor = std::make_unique<GachaExecutor>();
  m_catalogue_shown = gachaMgr()->GachaShowSend();
  // The listener is bound before the request goes out, so that the reply can't come unheard;
  // PretreatScene waits on the flag that it sets.
  itemCache().OnGetItemFunc += bind(this, [this] { isReceiveItemInfos = true; });
  itemCache().GetItemDataSend();
  co_await nextFrame();
}

Routine Gacha::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_Gacha00/Bg_Gacha00");
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  placeAddScene(ui::sphrinfo::SphrInfoScene::kScene, {0, 0, -50});
  // Started as a routine of its own, so PostStart ends after one frame while the waits for the
  // network go on.
  startRoutine(PretreatScene());
  co_await nextFrame();
}

Routine Gacha::PretreatScene() {
  // This wait ends on a failed reply or a request given up as well, not only when a catalogue has
  // come.
  co_await m_catalogue_shown;
  co_await until([&] { return isReceiveItemInfos; });
  co_await cardMgr().CardCategoryGetSend();

  // The lineup to pick from slides the scene out and in itself.
  mainMenu = menu::Menu::Instance();
  if (mainMenu) {
    mainMenu->menu_open_callback = bind(this, [this] {
      if (!isLineupSelectOpen()) moneyAnimation->play(kMoneyOut);
    });
    mainMenu->menu_close_callback = bind(this, [this] {
      if (!isLineupSelectOpen()) moneyAnimation->play(kMoneyIn);
    });
  }
  // The selector is filled before MoveGachaID looks a group up in it, and the lists are
  // initialized before that call sets the category to show.
  gachaSelector.Initialize(gachaMgr()->gachashow());
  m_executor->Initialize();
  m_executor->onGachaReceiveFunc += bind(this, &Gacha::OnGachaReceive);
  m_executor->onCancelGachaFunc += bind(this, &Gacha::OnCancelGacha);
  const Ptr<proto::HomeNotificationInfo>& notice = gameMgr().notification_info();
  SetBondsGachaExecutionNum(notice ? notice->friend_gacha_num : 0);
  kindList->Initialize();
  lineupList->Initialize();
  MoveGachaID(sceneMgr().now_page_id());
  moneyUpdater->UpdateDisp();
  PlayOpenAnimation();
  open_popups();
}

void Gacha::onDestroyed() {
  // The executor releases its windows while GachaMgr still exists. GachaMgr itself is kept when
  // the result scene comes next, as it holds the draw's reply and the gacha last played; for any
  // other scene it is deleted.
  m_executor.reset();
  m_lineup_window.reset();
  if (sceneMgr().next_scene_id() != SCENE_GACHARESULT) ServiceLocator<GachaMgr>::delete_();
  TPlacedSingleton::onDestroyed();
}

void Gacha::MoveGachaID(int32_t gachaid) {
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::getInstance();
  const Ptr<GachaInfo> listed = gachaSelector.FindGachaInfoFromGachaID(gachaid);
  const bool has_last = gachas && gachas->lastPlayGachaInfo;
  // A listed gacha decides the group, then the gacha last played, then 0. Coming back with an
  // unlisted id after a draw from group 12 therefore selects group 12 again.
  const int32_t groupid = listed     ? listed->groupid
                          : has_last ? gachas->lastPlayGachaInfo->groupid
                                     : 0;
  if (const Ref<ui::gacha::GachaLineupWindow> window = m_lineup_window.get();
      window && window->isOpen()) {
    window->Close();
  }
  if (isLineupSelectOpen()) LineupSelectWindow::getInstance()->close();
  int32_t category = 0;
  int32_t group = 0;
  // Without a listed or last played gacha the lookup is skipped, and the first category and group
  // are selected.
  if (gachas && (groupid != 0 || has_last)) gachaSelector.GetGroupDataIdx(groupid, category, group);
  SelectGachaCategory(category, group);
}

void Gacha::SelectGachaCategory(int32_t index, int32_t top_idx) {
  // An index without a category is stored as -1, which is also the value before the first
  // selection.
  m_select_category = gachaSelector.GetCategoryData(index) ? index : -1;
  lineupList->SetGachaCategory(top_idx);
}

void Gacha::SelectGachaGroup(const GachaInfo& gacha_info) {
  // The menu button goes away only when a window has opened. A draw refused at once leaves it in
  // place, since no cancel would follow to bring it back.
  if (!m_executor->ExecGacha(&gachaSelector, gacha_info, GachaExecutor::ExecutionType::Normal))
    return;
  if (mainMenu) mainMenu->CloseMenuBtn();
}

void Gacha::OnCancelGacha() {
  if (mainMenu && !m_executor->dravelType) mainMenu->OpenMenuBtn();
}

void Gacha::SelectGachaLineup(int32_t gachaid, const GachaSelector::GroupData& group) {
  // The group is captured by value, so the callback does not depend on the caller's reference if
  // the window is made later.
  m_lineup_window.use([gachaid, group](Ref<ui::gacha::GachaLineupWindow> window) {
    window->OpenAndSetData(gachaid, group, 0);
  });
}

void Gacha::SetBondsGachaExecutionNum(int32_t exec_num) {
  bondsPlayPossibleIconObject->setActive(exec_num != 0);
  // The label stops at 99, so 120 draws show as 99; with 0 the icon is hidden.
  bondsPlayPossibleNumLabel->set_text(std::to_string(std::min(exec_num, BondsGachaExecutionMax)));
}

void Gacha::backAnimation(bool is_open) {
  // Only one of the two buttons is active: the back button when a scene is stacked below,
  // otherwise the home button.
  const Ref<Animation>& shown = sceneMgr().isStack() ? backBtnAnimation : homeBackAnimation;
  const Ref<Animation>& hidden = sceneMgr().isStack() ? homeBackAnimation : backBtnAnimation;
  hidden->object()->setActive(false);
  shown->object()->setActive(true);
  shown->play(is_open ? kBackIn : kBackOut);
}

// Moves the button and the lists but leaves the money display alone, which PlayOpenAnimation adds.
void Gacha::PlayOpenContentsAnimation() {
  backAnimation(true);
  kindList->Open();
  lineupList->Open();
}

void Gacha::PlayCloseContentsAnimation() {
  backAnimation(false);
  kindList->Close();
  lineupList->Close();
}

void Gacha::PlayOpenAnimation() {
  PlayOpenContentsAnimation();
  moneyAnimation->play(kMoneyIn);
}

void Gacha::PlayCloseAnimation() {
  PlayCloseContentsAnimation();
  moneyAnimation->play(kMoneyOut);
}

// The callbacks play this scene's money animation. They are cleared before each way out, so that
// the menu can't start it again over the closing one or after the scene has gone.
void Gacha::clearMenuCallbacks() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = nullptr;
  mainMenu->menu_close_callback = nullptr;
}

// An open lineup to pick from takes the back key first.
void Gacha::notifyBack() {
  if (isLineupSelectOpen()) return LineupSelectWindow::getInstance()->notifyBack();
  OnBackHomeButton();
}

void Gacha::OnBackHomeButton() {
  clearMenuCallbacks();
  PlayCloseAnimation();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void Gacha::onClickBackButton() {
  // Without a stacked scene there is nothing to pop, so the button leads home.
  if (!sceneMgr().isStack()) return OnBackHomeButton();
  clearMenuCallbacks();
  PlayCloseAnimation();
  sceneMgr().pop(true);
}

void Gacha::OnRegulationButton() {
  webMgr().openWebInfoChild(StrTable::getString(StrTable::WEB, kRegulationTexts, kRegulationText),
                            "");
}

void Gacha::OnGachaReceive(const proto::GachaPlay2ReceiveData&) {
  clearMenuCallbacks();
  // The current scene is pushed so that the result can return to it, and the download check goes
  // along with the change. The reply needs no passing on, as GachaMgr has stored it before its
  // listeners run.
  sceneMgr().pushNowAndChange(SCENE_GACHARESULT, 0, 0, 0, scene::SimpleSceneMgr::RENDITION::DEFAULT,
                              &downloadsIdle);
}
