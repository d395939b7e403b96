/*
 * Lets the player pick a commander type and then either draws or opens a lineup. Each `Open` with
 * arguments records its mode in `gachaPickupType`, which `openSelectWindow` follows: with a list
 * of gachas the pick goes to the scene's `GachaExecutor`, with a group id it goes through
 * `openLineupOf` to `LineupSelectWindow`. Both modes set the type buttons with `showButtons`.
 */
#include "gacha/draw/dravel_pickup_check_window.h"

#include "app/scene/simple_scene_mgr.h"
#include "engine/widgets/label.h"
#include "gacha/gacha.h"
#include "gacha/gacha_mgr.h"
#include "gacha/result/gacha_result.h"
#include "gacha/select/lineup_sl.h"
#include "shared/text/str_table.h"
#include "ui/parts/menu/menu.h"

namespace ui::cmn {

REGISTER_COMPONENT(DravelPickupCheckWindow);

namespace {

constexpr int32_t kCaptions = 90;
constexpr int32_t kSelectCaption = 0;
constexpr int32_t kDravelCaption = 1;
constexpr float kReopenDelay = 0.05f;

}  // namespace

// The draw of the scene that opens this window: the gacha scene's, or else the draw result's.
GachaExecutor* DravelPickupCheckWindow::drawExecutor() {
  // The pointer belongs to the scene and is null when neither scene is there, so it is fetched
  // afresh for each draw.
  if (const Ref<Gacha> gacha = Gacha::getInstance()) return &gacha->gachaExecutor();
  const Ref<GachaResult> result = sceneMgr().now_scene().as<GachaResult>();
  return result ? result->gachaExecutor.get() : nullptr;
}

bool DravelPickupCheckWindow::DoInitialize() {
  // Back is left to `DoNotifyBack`, so that it goes through `OnCloseButton` and brings the menu
  // button back.
  isBackButtonAutoClose = false;
  return true;
}

void DravelPickupCheckWindow::Open(std::vector<proto::GachaInfo> gacha_infos,
                                   GachaExecutor::ExecutionType type) {
  gachaPickupType = DravelPickupType::Draval;
  gachaDravelList = std::move(gacha_infos);
  gachaExecutionType = type;
  labelDravelGacha->set_text(
      StrTable::convTag(StrTable::getString(StrTable::GACHA, kCaptions, kDravelCaption)));
  labelSelectGacha->set_enabled(false);
  objTitle->setActive(true);
  // From the member, as `gacha_infos` has been moved from.
  showButtons(gachaDravelList);
  CmnWindowBase::Open();
}

void DravelPickupCheckWindow::Open(int32_t groupid) {
  gachaPickupType = DravelPickupType::Select;
  // Only the id is kept; `gachaDravelList` may still hold the list of an earlier draw, so `gachas`
  // says nothing about this mode.
  gachaGroupID = groupid;
  const Ref<Gacha> gacha = Gacha::getInstance();
  const auto* group = gacha ? gacha->gachaSelector.FindGachaInfoFromGroupID(groupid) : nullptr;
  labelSelectGacha->set_text(
      StrTable::convTag(StrTable::getString(StrTable::GACHA, kCaptions, kSelectCaption)));
  labelSelectGacha->set_enabled(true);
  objTitle->setActive(false);
  if (group) {
    std::vector<proto::GachaInfo> gachas;
    for (const Ptr<proto::GachaInfo>& each : *group) gachas.push_back(*each);
    showButtons(gachas);
  }
  CmnWindowBase::Open();
}

void DravelPickupCheckWindow::showButtons(const std::vector<proto::GachaInfo>& gachas) {
  const auto has = [&gachas](GACHA_DRAVEL_SELECT_TYPE type) {
    // A group of one THIEF and two MIX gachas shows two buttons and hides three.
    return std::ranges::any_of(gachas,
                               [type](const proto::GachaInfo& g) { return g.dravel_type == type; });
  };
  using enum GACHA_DRAVEL_SELECT_TYPE;
  buttonDravelMix->setActive(has(MIX));
  buttonDravelMercenary->setActive(has(MERCENARY));
  buttonDravelGoldwarden->setActive(has(GOLDWARDEN));
  buttonDravelThief->setActive(has(THIEF));
  buttonDravelSinger->setActive(has(SINGER));
}

void DravelPickupCheckWindow::OpenLater() {
  // The base `Open` is called because either `Open` of this class would set mode and buttons anew.
  callAfter(kReopenDelay, bind(this, [this] { CmnWindowBase::Open(); }), "reopen");
}

// The picked type's gacha goes back to the draw, whose confirmation follows.
void DravelPickupCheckWindow::openSelectWindow(GACHA_DRAVEL_SELECT_TYPE type) {
  if (gachaPickupType == DravelPickupType::Select) return openLineupOf(type);
  if (gachaPickupType != DravelPickupType::Draval) return;
  // A type without a gacha draws nothing, and the window closes all the same.
  const auto picked = std::ranges::find(gachaDravelList, type, &proto::GachaInfo::dravel_type);
  GachaExecutor* const executor = drawExecutor();
  if (picked != gachaDravelList.end() && executor) {
    // A copy, because an `Open` during the draw would replace the list that `picked` points into.
    const proto::GachaInfo gacha = *picked;
    executor->ExecGacha(nullptr, gacha, gachaExecutionType);
  }
  Close();
}

// The picked type's gacha opens its lineup to pick from, once the lineup is held.
void DravelPickupCheckWindow::openLineupOf(GACHA_DRAVEL_SELECT_TYPE type) {
  const Ref<LineupSl> lineup = LineupSl::Instance();
  const auto gacha = lineup ? lineup->getDravelTypeGachaInfo(type, gachaGroupID) : std::nullopt;
  // The window stays open here, so another type can still be picked.
  if (!gacha) return;
  // The window closes without waiting for the answer, so the callback holds its own copy of the
  // gacha and looks both instances up again, as either may be gone by then.
  ServiceLocator<GachaMgr>::Instance()->GachaSelectLineupShowSend(gacha->gachaid, [gacha] {
    const Ref<LineupSl> shown = LineupSl::Instance();
    const Ref<LineupSelectWindow> window = LineupSelectWindow::Instance();
    if (shown && window && shown->InitializeGachaLineup()) window->open(gacha);
  });
  Close();
}

void DravelPickupCheckWindow::OnCloseButton(Ref<SceneObject> /*button*/) {
  if (const Ref<menu::Menu> menu = menu::Menu::Instance()) {
    mainMenuBtn = menu;
    menu->OpenMenuBtn();
  }
  Close();
}

}  // namespace ui::cmn
