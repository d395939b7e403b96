#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"
#include "ui/toggles/toggle.h"

// The deck edit scene's own controls beside the deck select part.
namespace ui::deck {

// Leaves the scene, goes back to where it was opened from, or ends a copy selection.
class DeckBackBtn : public TComponentSingleton<DeckBackBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, HOME, BACK, BACK_COPY);
  static constexpr std::string_view HOME_SPRITE_NAME = "SideBtn_Home_00";
  static constexpr std::string_view BACK_SPRITE_NAME = "SideBtn_Back_00";

  void onCreate() override;
  void setMode(MODE mode);
  MODE mode() const { return m_mode; }
  void playIn() { m_anim->play("Cmn_Std_In02_00"); }
  void playOut() { m_anim->play("Cmn_Std_Out02_00"); }

 private:
  void onClick();

  Ref<Sprite> m_img;
  MODE m_mode = MODE::HOME;
  Ref<Animation> m_anim;
  COMPONENT(DeckBackBtn, OZMComponent, BIND(m_img, m_anim), HANDLERS(onClick));
};

// Edits the shown part of the selected deck.
class DeckEditBtn : public OZMComponent {
 public:
  NAMED_ENUM(MODE, int32_t, EDIT, DECIDE);
  static constexpr std::string_view EDIT_SPRITE_NAME = "SideBtn_DeckEdit_00";
  static constexpr std::string_view DECIDE_SPRITE_NAME = "SideBtn_Ok_00";

  void onCreate() override;
  void setMode(MODE mode);

 private:
  void onClick();

  Ref<Sprite> m_img;
  MODE m_mode = MODE::EDIT;
  COMPONENT(DeckEditBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Opens the easy edit of the selected deck.
class DeckEasyBtn : public OZMComponent {
 public:
  void onClick();

  COMPONENT(DeckEasyBtn, OZMComponent, HANDLERS(onClick));
};

// The tabs of the four parts of a deck, and the buttons that copy decks or build them.
class DeckSideBtn : public TComponentSingleton<DeckSideBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, NONE, DECK_SWITCH, DECK_COPY, DECK_ALCHEMIST);

  void onCreate() override;
  void onDestroyed() override;
  void setMode(MODE mode);
  MODE mode() const { return m_mode; }
  void setDeckSwitchState(int32_t index, bool is_post_events);
  // The buddy tab is open only to a commander type whose burst is unlocked.
  void onChangedDravelType();
  static bool isEnableBuddy();
  void playIn() { m_anim->play("Cmn_Std_In02_00"); }
  void playOut() { m_anim->play("Cmn_Std_Out02_00"); }
  bool isPlaying() const { return m_anim->isPlaying(); }

 private:
  void onChangeDeckState(Ref<common::ToggleBase> toggle, int32_t index);
  void onCopyConfirm();
  void onEasyEdit();
  void onDeckCopy();
  void onClickBuddyButton();

  Ref<common::ToggleGroup> deckSwitchGroup;
  Ref<SceneObject> copyConfirmBtn;
  Ref<SceneObject> easyEditBtn;
  Ref<SceneObject> deckCopyBtn;
  Ref<Animation> m_anim;
  MODE m_mode = MODE::NONE;
  COMPONENT(DeckSideBtn, OZMComponent,
            BIND(deckSwitchGroup, copyConfirmBtn, easyEditBtn, deckCopyBtn, m_anim),
            HANDLERS(onCopyConfirm, onEasyEdit, onDeckCopy, onClickBuddyButton));
};

}  // namespace ui::deck
