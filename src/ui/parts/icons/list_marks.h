#pragma once

#include <array>
#include "engine/anim/animation.h"

#include "engine/prelude.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/icons/icon_image.h"

struct SkillCsvData;

namespace ui::common {

// Bit n stands for the commander type n.
enum EquipDravelTypeMask : int32_t { Mercenary = 2, Goldwarden = 4, Thief = 8, Singer = 16 };

// The marks that a list puts on a card, sphere or buddy icon. Each icon names the parts in its own
// template and lends them here, with the flag that keeps its new mark looping.
class ListMarks {
 public:
  enum class Frame { Selected = 1, Leader = 2, Main = 4 };

  struct Parts {
    Ref<Sprite>& select_icon;
    Ref<SceneObject>& count_icon;
    Ref<Label>& count_label;
    Ref<Sprite>& left_top_icon;
    Ref<Animation>& left_top_animation;
    Ref<Sprite>& lock_icon;
    Ref<Sprite>& get_icon;
    Ref<Animation>& deck_equip_info_anim;
    // In the order of the commander types.
    std::array<Ref<Sprite>*, 4> deck_equip_sprites;
    bool& is_new;
    // An icon without a not-owned mark lends none.
    Ref<SceneObject>* not_have_icon = nullptr;
    // A card's new loop runs on once it is no longer new, until the in-deck mark stops it.
    bool keeps_old_loop = false;
  };

  explicit ListMarks(const Parts& parts) : m(parts) {}

  void showFrame(Frame frame, bool is_shown);
  void hideFrame() { showPart(m.select_icon, false); }
  bool isFramed() const { return m.select_icon->object()->activeSelf(); }

  // The place in the order of selection, from 0. A negative one hides the badge.
  void showOrder(int32_t select_index);
  void hideOrder() { showPart(m.count_icon, false); }
  // The frame and the badge, each in place of the other.
  void showFrameAlone(Frame frame, bool is_shown);
  void showOrderAlone(int32_t select_index);

  // These two share the top left corner.
  void showNew(bool is_shown);
  void showInDeck(bool is_shown, bool is_support = false);
  // The card stays new behind it: its loop goes on.
  void hideCorner() { showPart(m.left_top_icon, false); }
  // The object of the corner's animation, which holds the corner mark.
  void showCornerHolder(bool is_shown) { showPart(m.left_top_animation, is_shown); }

  void showLock(bool is_shown) { showPart(m.lock_icon, is_shown); }
  void showObtained(bool is_shown) { showPart(m.get_icon, is_shown); }
  void showNotOwned(bool is_shown);
  // Which commanders have it equipped, as bits of `EquipDravelTypeMask`.
  void showEquipped(int32_t mask, bool play_anim);

  // Keeps the new mark's loop going while the icon is new, and, unless the icon keeps it, stops it
  // when it no longer is.
  void onFrame();

 private:
  void showCorner(std::string_view sprite, bool is_shown);
  void stopCorner();

  Parts m;
};

// The "new" of a large icon, in its plain look or in that of the info windows.
class NewMarks : public OZMComponent {
 public:
  void show(bool is_shown) { showEither(is_shown, false); }
  void showForInfo(bool is_shown) { showEither(false, is_shown); }

 private:
  void showEither(bool plain, bool for_info);

  Ref<SceneObject> newIcon;
  Ref<SceneObject> newIconForCardInfoWindow;

  COMPONENT(NewMarks, OZMComponent, BIND(newIcon, newIconForCardInfoWindow));
};

// Shows the level plate, which at the cap says so in place of the digits.
void showLevel(Ref<Sprite> plate, Ref<NumberTipSpriteLong> digits, int32_t lv, bool is_max);

// The figure that stands for a skill at a level: 0 without a skill, and when the rules cannot tell.
float skillFigureOf(const Ptr<const SkillCsvData>& skill, int32_t lv);

// Whether its icon gets the hourglass.
bool takesEffectLater(const SkillCsvData& skill);

}  // namespace ui::common
