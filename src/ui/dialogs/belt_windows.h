#pragma once

#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"
#include "ui/sliding/ui_animation.h"

namespace ui::cmn {

// A band of text whose clip plays by itself when it appears. It goes when the scene changes.
class CmnBeltWindow : public OZMComponent {
 protected:
  Ref<Label> bodyText;

 public:
  // On every frame in which the clip is not playing.
  Event<> onCloseFunc;
  Event<> onDestroyFunc;
  bool deletedWithAnimationEnd = false;

  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;
  virtual void SetText(std::string_view text) { bodyText->set_text(text); }

  COMPONENT(CmnBeltWindow, OZMComponent, BIND(bodyText));
};

// Announces a new honor: an icon, and a text that shrinks to fit. Its owner uses it again and
// again.
class HonorBeltWindow : public CmnBeltWindow {
 public:
  void Open(std::string_view text);
  bool IsOpen() const { return isPlayingClip(object()); }
  void SetText(std::string_view text) override;

 private:
  Ref<Widget> honorIcon;
  float textMaxWidht = 700;
  COMPONENT(HonorBeltWindow, CmnBeltWindow, BIND(honorIcon, textMaxWidht));
};

}  // namespace ui::cmn
