#include "collection/inventory/deck_use_ask.h"

#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace card_inve {
namespace {

using ui::card::DeckCardUseCheckWindow;

constexpr std::string_view kTemplate = "CardInve_DeckCheck";

// An answer counts once: a second tap while the window folds away does nothing.
Action answer(const Ref<DeckCardUseCheckWindow>& window, Action then) {
  return [window, then = std::move(then)] {
    if (!window->isOpen()) return;
    window->Close();
    if (then) then();
  };
}

void listen(const Ref<DeckCardUseCheckWindow>& window,
            const DeckCardUseCheckWindow::Request& request) {
  window->endedOpenAnimationFunc +=
      bind(window, [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
  window->endedCloseAnimationFunc += bind(window, [window] { destroy(window->object()); });
  window->onLeftButtonFunc += bind(window, answer(window, request.on_go));
  window->onRightButtonFunc += bind(window, answer(window, request.on_cancel));
  window->notifyBackFunc += bind(window, answer(window, request.on_cancel));
}

}  // namespace

void AskDeckUse(DeckCardUseCheckWindow::Request request, Ref<Object> owner) {
  ScreenEffectMgr::Instance()->createWall();
  const auto shown = [request = std::move(request)](Ref<SceneObject> obj) {
    const Ref<DeckCardUseCheckWindow> window =
        UIMgr::componentOf<DeckCardUseCheckWindow>(obj, kTemplate);
    if (!window) return ScreenEffectMgr::Instance()->clearCreateWall();
    listen(window, request);
    window->Show(request);
  };
  UIMgr::create2DAsync(kTemplate, {Global::ANCHOR::C, Global::LAYER::N}, shown, owner);
}

}  // namespace card_inve
