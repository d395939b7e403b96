/*
 * Gives the side buttons a common base that holds a mode and swaps the sprite to match it. SideBtn
 * takes the button's own class as T, so setMode() reaches that class's static spriteOf() and its
 * image() without virtual functions. The stored mode is also what onClick() acts on, except in
 * BackBtn.
 */
#pragma once

#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"

namespace ui::cardinfo {

// The side buttons of the card info window. Each shows what its next press does.
template <class T, class Mode>
class SideBtn : public TComponentSingleton<T> {
 public:
  Mode mode() const { return m_mode; }
  // A mode without a picture keeps the one shown.
  void setMode(Mode mode) {
    // Stored before the picture is looked up, so a mode without a picture still decides what the
    // next press does.
    m_mode = mode;
    const std::string_view name = T::spriteOf(mode);
    if (name.empty()) return;
    // The cast finds an image() that T declares itself, as CardInfoLvMaxStateChangeBtn does; a
    // plain call would take the one below and return m_img.
    static_cast<T*>(this)->image()->set_spriteName(name);
  }
  void setVisible(bool visible) { this->object()->setActive(visible); }
  // The picture that shows the mode; a button may name its own.
  const Ref<Sprite>& image() const { return m_img; }

 protected:
  Ref<Sprite> m_img;
  // Starts at 0, the first entry of each button's enum, unless a constructor sets another. The
  // sprite follows only once setMode() is called.
  Mode m_mode{};
};

class BackBtn : public SideBtn<BackBtn, int32_t> {
 public:
  // The values index the names in spriteOf(), so a new mode must take the same place in both.
  enum MODE : int32_t { BACK, CLOSE, NEXT };
  static std::string_view spriteOf(int32_t mode);
  void onClick();
  COMPONENT(BackBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

class CardInfoBtn : public SideBtn<CardInfoBtn, int32_t> {
 public:
  enum MODE : int32_t { PROFILE, STATUS };
  static std::string_view spriteOf(int32_t mode);
  void onClick();
  COMPONENT(CardInfoBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

class CardInfoDecideBtn : public SideBtn<CardInfoDecideBtn, int32_t> {
 public:
  enum MODE : int32_t { NONE, GACHAAGAIN, OK, FUSION };
  CardInfoDecideBtn() { m_mode = GACHAAGAIN; }
  static std::string_view spriteOf(int32_t mode);
  void onClick();
  COMPONENT(CardInfoDecideBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

class ProtectBtn : public SideBtn<ProtectBtn, int32_t> {
 public:
  enum MODE : int32_t { LOCK, UNLOCK };
  static std::string_view spriteOf(int32_t mode);
  void onClick();
  COMPONENT(ProtectBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

class VoiceBtn : public SideBtn<VoiceBtn, int32_t> {
 public:
  enum MODE : int32_t { PLAY, STOP };
  static std::string_view spriteOf(int32_t mode);
  void onClick();
  COMPONENT(VoiceBtn, OZMComponent, BIND(m_img), HANDLERS(onClick));
};

// Offers the next of the card's maximum-level previews.
class CardInfoLvMaxStateChangeBtn : public SideBtn<CardInfoLvMaxStateChangeBtn, int32_t> {
 public:
  enum CardState : int32_t {
    Early,
    NomalEvolutionLevelMax,
    GodEvolutionLevelMax,
    NomalLimitLevelMax,
    GodLimitLevelMax,
    NomalExLevelMax,
    GodExLevelMax,
  };
  static std::string_view spriteOf(int32_t state);
  int32_t nowState() const { return mode(); }
  void setCardState(int32_t state) { setMode(state); }
  void onClick();
  const Ref<Sprite>& image() const { return btnImg; }

 private:
  // Bound in place of m_img, which this class leaves unbound.
  Ref<Sprite> btnImg;
  COMPONENT(CardInfoLvMaxStateChangeBtn, OZMComponent, BIND(btnImg), HANDLERS(onClick));
};

}  // namespace ui::cardinfo
