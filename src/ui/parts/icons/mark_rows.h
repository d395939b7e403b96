#pragma once

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// A row of small sprites, of which the first few are shown and may be centred. Each row keeps
// its own fields and lends them to this code.
class MarkRow : public OZMComponent {
 public:
  NAMED_ENUM(ALIGN_FLAG, int32_t, LEFT, CENTER);

  Ref<Sprite> targetSprite() { return *layout().target; }
  void set_targetSprite(Ref<Sprite> sprite) {
    if (*layout().target == sprite) return;
    *layout().target = sprite;
    Setup();
  }
  // Once there is a target: the row's place, from which it is centred ever after.
  void Setup();

  void onCreate() override { Setup(); }

 protected:
  // The fields of a row that place it.
  struct Layout {
    // The first mark. Without it the row never changes.
    Ref<Sprite>* target;
    float max_width;
    float space_width;
    ALIGN_FLAG align_flag;
    Vec3* pos;
    bool* setup;
  };
  virtual Layout layout() = 0;

  // Sets up when needed: false while there is no target.
  bool isSetUp();
  // The first `filled` of `marks` get one sprite, and the rest up to `total` the other.
  void showMarks(const std::vector<Ref<Sprite>>& marks, int32_t filled, int32_t total,
                 std::string_view filled_name, std::string_view open_name);

 private:
  void adjustPos(int32_t count);

  COMPONENT(MarkRow, OZMComponent);
};

// Stars: filled up to the rarity, and open up to the one that evolving can reach.
class RaritySprite : public MarkRow {
 public:
  void setCardRarity(int32_t card_id, int32_t rarity, int32_t rarity_plus);
  void setSphrRarity(int32_t sphr_id, int32_t rarity);
  // A sphere's stars.
  static int32_t ConvertRarityNum(RARITY rarity);
  void updateRarity();

 protected:
  Layout layout() override {
    return {&TargetSprite, max_width, space_width, align_flag, &m_pos, &m_setup};
  }

 private:
  void updateRaritySprite();

  Ref<Sprite> TargetSprite;
  // The stars, left to right.
  std::vector<Ref<Sprite>> star_sprite_num;
  float max_width = 0;
  float space_width = 0;
  ALIGN_FLAG align_flag = ALIGN_FLAG::CENTER;
  Vec3 m_pos{0};
  // Filled, and shown in all with the open ones.
  int32_t m_now_rarity = 0;
  int32_t m_max_rarity = 0;
  bool m_setup = false;
  int32_t m_rarity_plus = 0;

  COMPONENT(RaritySprite, MarkRow, BIND_OPTIONAL(TargetSprite),
            BIND(star_sprite_num, max_width, space_width, align_flag));
};

// A card's limit breaks, reached and open. It hides for a card that has none.
class LimitBreakSprite : public MarkRow {
 public:
  // The card's rarity does not change how its breaks are drawn.
  void SetCardLimitBreak(int32_t card_id, int32_t rarity, int32_t limit_count);
  void onUpdate();

 protected:
  Layout layout() override {
    return {&TargetSprite, max_width, space_width, align_flag, &m_pos, &m_setup};
  }

 private:
  void updateSprite();

  Ref<Sprite> TargetSprite;
  // The marks, left to right.
  std::vector<Ref<Sprite>> sprite_num;
  float max_width = 0;
  float space_width = 0;
  ALIGN_FLAG align_flag = ALIGN_FLAG::CENTER;
  std::string enable_sprite_name;
  std::string disable_sprite_name;
  Vec3 m_pos{0};
  int32_t m_now_count = 0;
  int32_t m_max_count = 0;
  bool m_setup = false;

  COMPONENT(LimitBreakSprite, MarkRow, BIND_OPTIONAL(TargetSprite),
            BIND(sprite_num, max_width, space_width, align_flag, enable_sprite_name,
                 disable_sprite_name));
};

// The style that a card is drawn in: white is plain unless the server has switched it on.
RARITYPLUS shownRarityPlus(RARITYPLUS rarity_plus);

}  // namespace ui::common
