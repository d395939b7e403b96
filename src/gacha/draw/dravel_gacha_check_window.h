#pragma once

#include "gacha/draw/gacha_check_window.h"

namespace ui::gacha {

// Confirms a draw of a commander-type group with the prices of all six types side by side, one
// draw button for each type: "Gacha_DravelCheckWindow". Slot i shows the first gacha of type i.
class DravelGachaCheckWindow : public IGachaCheckWindow {
 public:
  void SetGachaInfos(const std::vector<proto::GachaInfo>& gacha_infos) override;

 protected:
  bool DoInitialize() override;
  void DoNotifyBack() override { RunCloseButtonEvent(); }

 private:
  // A type without a gacha draws nothing.
  void execType(GACHA_DRAVEL_SELECT_TYPE type);
  void OnMercenaryButton(Ref<SceneObject> /*button*/) {
    execType(GACHA_DRAVEL_SELECT_TYPE::MERCENARY);
  }
  void OnGoldwardenButton(Ref<SceneObject> /*button*/) {
    execType(GACHA_DRAVEL_SELECT_TYPE::GOLDWARDEN);
  }
  void OnThiefButton(Ref<SceneObject> /*button*/) { execType(GACHA_DRAVEL_SELECT_TYPE::THIEF); }
  void OnSingerButton(Ref<SceneObject> /*button*/) { execType(GACHA_DRAVEL_SELECT_TYPE::SINGER); }
  void OnMixButton(Ref<SceneObject> /*button*/) { execType(GACHA_DRAVEL_SELECT_TYPE::MIX); }
  void OnCloseButton(Ref<SceneObject> /*button*/) { RunCloseButtonEvent(); }

  Ref<Label> bodyLabel;
  std::vector<Ref<SceneObject>> serviceIconLinks;
  std::vector<Ref<Label>> numberPriceLabels;
  std::vector<Ref<Label>> priceLabels;
  Ref<Label> haveCrystalLabel;
  // The icon of each price slot, by slot; empty where its creation failed.
  std::vector<Ref<SceneObject>> serviceIconList;
  std::vector<proto::GachaInfo> gachaInfoList;
  COMPONENT(DravelGachaCheckWindow, IGachaCheckWindow,
            BIND(bodyLabel, serviceIconLinks, numberPriceLabels, priceLabels, haveCrystalLabel),
            HANDLERS(OnMercenaryButton, OnGoldwardenButton, OnThiefButton, OnSingerButton,
                     OnMixButton, OnCloseButton));
};

}  // namespace ui::gacha
