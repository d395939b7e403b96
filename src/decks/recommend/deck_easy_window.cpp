/*
 * Opens a small window that offers to fill one part of a deck or to copy another deck, and passes
 * the choice on to a deck scene. The two openers at the end name different prefabs but finish them
 * alike: the object is hidden, its window is opened, and the object is destroyed once the close
 * animation has ended. A click closes the window first and only then hands over; the deck itself
 * is not changed here.
 */
#include "decks/recommend/deck_easy_window.h"

#include "app/scene/simple_scene_mgr.h"
#include "decks/deck_utility.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

namespace ui::deck {

REGISTER_COMPONENT(DeckEasyWindow);

bool DeckEasyWindow::DoInitialize() {
  // A label is written only where it is bound, and the name label of the recommend group keeps the
  // text it came with.
  if (m_recommend_btngrp.explan_lbl)
    m_recommend_btngrp.explan_lbl->set_text(StrTable::format(StrTable::DECK, 12, 0));
  if (m_deckcopy_btngrp.explan_lbl)
    m_deckcopy_btngrp.explan_lbl->set_text(StrTable::format(StrTable::DECK, 12, 2));
  if (m_deckcopy_btngrp.name_lbl)
    m_deckcopy_btngrp.name_lbl->set_text(StrTable::format(StrTable::DECK, 12, 3));
  return true;
}

void DeckEasyWindow::recommend(int32_t deck_kind) {
  Close();
  const auto kind = static_cast<DeckUtility::DECK_KIND>(deck_kind);
  // An existing Deck instance is not enough: the edit scene must also be the current one,
  // otherwise the request goes to the deck select screen. With neither at hand the window just
  // closes.
  const Ref<::Deck> scene = ::Deck::getInstance();
  if (scene && scene::SimpleSceneMgr::Instance()->isNowSceneID(SCENE_DECK))
    return scene->OpenDeckAutoEditWindow(kind);
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance())
    deck_select->OpenDeckAutoEditWindow(kind);
}

void DeckEasyWindow::onClickRecommendMain() { recommend(toInt(DeckUtility::DECK_KIND::MAIN)); }

void DeckEasyWindow::onClickRecommendSupport() {
  recommend(toInt(DeckUtility::DECK_KIND::SUPPORT));
}
void DeckEasyWindow::onClickRecommendSphere() { recommend(toInt(DeckUtility::DECK_KIND::SPHERE)); }

void DeckEasyWindow::onClickDeckCopy() {
  Close();
  if (const Ref<::Deck> scene = ::Deck::getInstance()) scene->OnStartCopySelect();
}

}  // namespace ui::deck

namespace {

// What each opener does with its window once it is made.
CreateCallback easyWindowCreated() {
  return [](Ref<SceneObject> object) {
    const auto window =
        object ? object->getComponentInChildren<ui::deck::DeckEasyWindow>(Search::All) : nullptr;
    if (!window) return;
    // The handler is attached before Open, so it is in place for whichever way the window closes.
    window->endedCloseAnimationFunc += [object] { destroy(object); };
    object->setActive(false);
    window->Open();
  };
}

}  // namespace

// Each opener keeps one creation action, made on its first use.
void DeckUtility::OpenDeckEasyWindow() {
  static const CreateCallback created = easyWindowCreated();
  UIMgr::create2DAsync("Deck_WindowEasy", {Global::ANCHOR::C, Global::LAYER::N}, created);
}

void DeckUtility::OpenDeckEasyWindow2() {
  static const CreateCallback created = easyWindowCreated();
  UIMgr::create2DAsync("Deck_WindowEasy2", {Global::ANCHOR::C, Global::LAYER::N}, created);
}
