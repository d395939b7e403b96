#pragma once

#include "collection/inventory/card_checker.h"
#include "engine/anim/animation.h"
#include "engine/widgets/controls/button.h"
#include "ui/dialogs/message_windows.h"
#include "ui/windows/lazy_window.h"

// The common shape of the two fusion screens. A plain object that its scene holds; the screen is
// open, and takes input, once its opening has ended.
class FusionBaseUI {
 public:
  virtual ~FusionBaseUI() = default;

  bool IsOpen() const { return m_is_open; }
  void set_IsOpen(bool is_open) { m_is_open = is_open; }

  virtual bool Initialize() { return true; }
  virtual void Release() {}
  virtual void Open() {
    m_is_open = true;
    PlayInAnimation();
  }
  virtual void Close(bool is_scene_change) {
    m_is_open = false;
    PlayOutAnimation(is_scene_change);
  }
  virtual void UpdateUI() {}
  virtual std::string CreateWarningText(const std::vector<card::WarningType>&) { return {}; }
  virtual void SendFusionInfo() {}
  virtual bool IsFusionable() { return false; }
  virtual void OpenFusionMenu() {}
  virtual void CloseFusionMenu() {}
  // The title plate of the global menu.
  virtual void OpenMenuTitle();
  virtual void CloseMenuTitle();
  virtual void PlayInAnimation() {}
  virtual void PlayOutAnimation(bool /*is_scene_change*/) {}
  // Puts the warnings between the question's opening and closing lines.
  virtual std::string DecorateWarningText(const std::string& warning_text);

 private:
  bool m_is_open = false;
};

// A fusion screen's one error window: made when the screen starts and kept, hidden until a refusal;
// it says why, and its one button (or the back key) closes it. A refusal that comes before the
// window has arrived shows it on arrival.
using FusionErrorWindow = LazyWindow<ui::cmn::CmnWindow06>;
void prepareFusionError(FusionErrorWindow& window);
void showFusionError(FusionErrorWindow& window, std::string body);

// The parts that both fusion screens share: side buttons, money display and back button.
class FusionCommonUI : public FusionBaseUI {
 public:
  Ref<Animation> sideButtonAnimation, moneyAnimation, backButtonAnimation;
  Ref<engine::Button> fusionStartButton;
  bool isOpenFusionMenuUI = false;

  // The parts of a fusion scene's template that every fusion screen drives alike.
  struct Parts {
    Ref<Animation> sideButtonAnimation, moneyAnimation, backButtonAnimation;
    Ref<engine::Button> fusionStartButton;
  };
  void bindParts(const Parts& parts) {
    sideButtonAnimation = parts.sideButtonAnimation;
    moneyAnimation = parts.moneyAnimation;
    backButtonAnimation = parts.backButtonAnimation;
    fusionStartButton = parts.fusionStartButton;
  }

  void PlayInAnimation() override;
  void PlayOutAnimation(bool is_scene_change) override;
  void OpenFusionMenu() override { isOpenFusionMenuUI = true; }
  void CloseFusionMenu() override { isOpenFusionMenuUI = false; }
};
