#include "ui/dialogs/belt_windows.h"

#include "ui/ui_host.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnBeltWindow);
REGISTER_COMPONENT(HonorBeltWindow);

void CmnBeltWindow::onCreate() {
  UiHost::scene_change_started += bind(this, [this] { destroy(object()); });
}

void CmnBeltWindow::onFrame() {
  if (isPlayingClip(object())) return;
  onCloseFunc();
  if (deletedWithAnimationEnd) destroy(object());
}

void CmnBeltWindow::onDestroyed() {
  UiHost::scene_change_started.removeAll(this);
  onDestroyFunc();
  OZMComponent::onDestroyed();
}

void HonorBeltWindow::Open(std::string_view text) {
  SetText(text);
  getComponent<Animation>()->play();
}

void HonorBeltWindow::SetText(std::string_view text) {
  constexpr float kScaleSteps = 100;
  constexpr float kIconGap = 5;
  CmnBeltWindow::SetText(text);

  // Already in the label's own scale; the line's scale is the one chosen here.
  const float width = bodyText->printedSize().x;
  const float scale =
      width > textMaxWidht ? std::floor(textMaxWidht / width * kScaleSteps) / kScaleSteps : 1;
  const Ref<SceneObject> line = bodyText->object();
  line->parent()->set_localScale({scale, scale, 1});
  const float text_start = (line->localPosition().x - width / 2) * scale;
  honorIcon->object()->setLocalX(text_start - honorIcon->size().x / 2 - kIconGap);
}

}  // namespace ui::cmn
