#pragma once

#include "engine/widgets/label.h"
#include "gacha/draw/gacha_executor.h"
#include "ui/windows/cmn_window_base.h"

namespace menu {
class Menu;
}

namespace ui::cmn {

// Picks the commander type of a draw whose group offers one gacha per type:
// "Gacha_DravelSelectWindow". Each type button shows only when the group has a gacha of it.
class DravelPickupCheckWindow : public CmnWindowBase {
 public:
  enum class DravelPickupType : int32_t { Select, Draval };

  void Open(std::vector<proto::GachaInfo> gacha_infos, GachaExecutor::ExecutionType type);
  // For a group of gachas whose prizes the player picks: the type leads to its lineup.
  void Open(int32_t groupid);
  // Again, a moment later, as it was.
  void OpenLater();
  void openSelectWindow(GACHA_DRAVEL_SELECT_TYPE type);

  DravelPickupType pickupType() const { return gachaPickupType; }
  const std::vector<proto::GachaInfo>& gachas() const { return gachaDravelList; }

 protected:
  bool DoInitialize() override;
  void DoNotifyBack() override { OnCloseButton({}); }

 private:
  static GachaExecutor* drawExecutor();
  // Shows the button of each type that `gachas` holds, and hides the others.
  void showButtons(const std::vector<proto::GachaInfo>& gachas);
  void openLineupOf(GACHA_DRAVEL_SELECT_TYPE type);
  void OnMercenaryButton(Ref<SceneObject> /*button*/) {
    openSelectWindow(GACHA_DRAVEL_SELECT_TYPE::MERCENARY);
  }
  void OnGoldwardenButton(Ref<SceneObject> /*button*/) {
    openSelectWindow(GACHA_DRAVEL_SELECT_TYPE::GOLDWARDEN);
  }
  void OnThiefButton(Ref<SceneObject> /*button*/) {
    openSelectWindow(GACHA_DRAVEL_SELECT_TYPE::THIEF);
  }
  void OnSingerButton(Ref<SceneObject> /*button*/) {
    openSelectWindow(GACHA_DRAVEL_SELECT_TYPE::SINGER);
  }
  void OnMixButton(Ref<SceneObject> /*button*/) { openSelectWindow(GACHA_DRAVEL_SELECT_TYPE::MIX); }
  // Shows the menu button again and closes; nobody hears of it.
  void OnCloseButton(Ref<SceneObject> button);

  Ref<SceneObject> buttonDravelMercenary;
  Ref<SceneObject> buttonDravelGoldwarden;
  Ref<SceneObject> buttonDravelThief;
  Ref<SceneObject> buttonDravelSinger;
  Ref<SceneObject> buttonDravelMix;
  Ref<Label> labelSelectGacha;
  Ref<Label> labelDravelGacha;
  Ref<SceneObject> objTitle;
  Ref<menu::Menu> mainMenuBtn;
  DravelPickupType gachaPickupType = DravelPickupType::Select;
  int32_t gachaGroupID = 0;
  std::vector<proto::GachaInfo> gachaDravelList;
  GachaExecutor::ExecutionType gachaExecutionType = GachaExecutor::ExecutionType::Normal;
  COMPONENT(DravelPickupCheckWindow, CmnWindowBase,
            BIND(buttonDravelMercenary, buttonDravelGoldwarden, buttonDravelThief,
                 buttonDravelSinger, buttonDravelMix, labelSelectGacha, labelDravelGacha, objTitle),
            HANDLERS(OnMercenaryButton, OnGoldwardenButton, OnThiefButton, OnSingerButton,
                     OnMixButton, OnCloseButton));
};

}  // namespace ui::cmn
