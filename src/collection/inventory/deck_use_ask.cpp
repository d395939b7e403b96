/*
 * Finds which entries stand in decks and asks the player about them in a window made for the one
 * question. standingInDecks sorts the ids by kind into a question, to which the asker adds the
 * actions. AskDeckUse raises the touch wall, creates the window, attaches the listeners and then
 * opens it; the ends of its animations lower the wall and destroy it.
 */
#include "collection/inventory/deck_use_ask.h"

#include "cards/box/card_mgr.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace card_inve {
namespace {

using ui::card::DeckCardUseCheckWindow;

constexpr std::string_view kTemplate = "CardInve_DeckCheck";

// An answer counts once: a second tap while the window folds away does nothing.
Action answer(const Ref<DeckCardUseCheckWindow>& window, Action then) {
  return [window, then = std::move(then)] {
    // Close makes this check fail for the next tap. The window closes before the action runs, and
    // an empty action is allowed.
    if (!window->isOpen()) return;
    window->Close();
    if (then) then();
  };
}

// Has to run before the window opens, so that neither the end of the opening nor an early tap is
// missed.
void listen(const Ref<DeckCardUseCheckWindow>& window, const DeckUseQuestion& request) {
  window->endedOpenAnimationFunc +=
      bind(window, [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
  window->endedCloseAnimationFunc += bind(window, [window] { destroy(window->object()); });
  window->onLeftButtonFunc += bind(window, answer(window, request.on_go));
  window->onRightButtonFunc += bind(window, answer(window, request.on_cancel));
  window->notifyBackFunc += bind(window, answer(window, request.on_cancel));
}

}  // namespace

DeckUseQuestion standingInDecks(const std::vector<int64_t>& uniqids,
                                DeckCardUseCheckWindow::OpenMode mode) {
  // Only the mode and the lists are filled. The asker can test empty() and go on without a
  // question.
  DeckUseQuestion question{.mode = mode};
  for (const int64_t uniqid : uniqids) {
    // An id of 0 is passed over. The others are looked up as card, then sphere, then buddy, and
    // the first kind found decides. An id that is found but stands in no deck is left out.
    if (uniqid == 0) continue;
    if (cardMgr().GetCardInfoFromUniqID(uniqid)) {
      if (cardMgr().isUseCard(uniqid, 0)) question.cards.push_back(uniqid);
    } else if (cardMgr().GetSphereInfo(uniqid)) {
      if (cardMgr().isUseSphereDeck(uniqid)) question.spheres.push_back(uniqid);
    } else if (cardMgr().GetBuddyInfo(uniqid) && cardMgr().isUseBuddyDeck(uniqid)) {
      question.buddies.push_back(uniqid);
    }
  }
  return question;
}

void showDeckUse(DeckCardUseCheckWindow& window, const DeckUseQuestion& question) {
  window.SetTitleText(question.title.empty() ? StrTable::format(StrTable::COMMON, 0, 30)
                                             : question.title);
  window.SetLeftButtonText(StrTable::format(StrTable::COMMON, 0, 0));
  if (question.captions_right) window.SetRightButtonText(StrTable::format(StrTable::COMMON, 0, 10));
  window.SetDeckCardUniqIds(question.cards);
  window.SetDeckSphereUniqIds(question.spheres);
  window.SetDeckBuddyUniqIds(question.buddies);
  // The object is activated after its texts and lists are set and before the opening starts.
  window.object()->setActive(true);
  window.Open(question.mode);
}

void AskDeckUse(DeckUseQuestion request, Ref<Object> owner) {
  ScreenEffectMgr::Instance()->createWall();
  const auto shown = [request = std::move(request)](Ref<SceneObject> obj) {
    const Ref<DeckCardUseCheckWindow> window =
        UIMgr::componentOf<DeckCardUseCheckWindow>(obj, kTemplate);
    // Without the window no opening animation will lower the wall, so it is lowered here.
    if (!window) return ScreenEffectMgr::Instance()->clearCreateWall();
    listen(window, request);
    showDeckUse(*window, request);
  };
  UIMgr::create2DAsync(kTemplate, {Global::ANCHOR::C, Global::LAYER::N}, shown, owner);
}

}  // namespace card_inve
