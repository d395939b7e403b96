#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "fx/runtime/zob_fx.h"
#include "shared/singleton/ozm_component.h"

// One star of the arena's rank: it plays a short effect, and takes its new picture a moment later.
class PvP_Star : public OZMComponent {
 public:
  Ref<Sprite> mp_sprite() const { return m_sprite; }
  void set_mp_sprite(Ref<Sprite> sprite) { m_sprite = std::move(sprite); }
  void playEffect(std::string_view effect_name, std::string sprite_name, float delay);
  // A held effect has not ended yet.
  bool mp_is_busy() const;
  void clear();

  void onFrame() override;
  void onDestroyed() override;

 private:
  struct Timer {
    Ref<Sprite> sprite;
    std::string sprite_name;
    float time = 0;
  };

  Ref<Sprite> m_sprite;
  std::optional<Timer> m_timer;
  Ref<zorbe::zobFX> m_effect;
  COMPONENT(PvP_Star, OZMComponent, BIND(m_sprite));
};

// The arena's rank as a number and the points gained inside it as a row of stars. A rank that needs
// N points to the next one shows N - 1 stars.
class PvP_RankStar : public OZMComponent {
 public:
  static constexpr float kStarDelay = 0.5f;

  // Run it on a component: `startRoutine(stars->setPvPPoint(points, true))`.
  Routine setPvPPoint(int32_t pvp_point, bool is_play);
  // Runs the update on this display; one that is not on screen yet, on which no routine runs,
  // takes the points at once.
  void showPoint(int32_t pvp_point, bool is_play);
  bool isPlay() const;
  void playOn(int32_t index);
  void playOff(int32_t index);
  const std::string& mp_on_sprite_name() const { return m_on_sprite_name; }
  const std::string& mp_off_sprite_name() const { return m_off_sprite_name; }
  void set_mp_on_sprite_name(std::string name) { m_on_sprite_name = std::move(name); }
  void set_mp_off_sprite_name(std::string name) { m_off_sprite_name = std::move(name); }
  const std::vector<Ref<PvP_Star>>& stars() const { return m_rank_star; }

 private:
  void hideAll(bool is_blank);
  void setAtOnce(int32_t pvp_point);
  Routine lightStars(int32_t lit, int32_t shown, bool is_play);
  Routine unlightStars(int32_t lit, int32_t shown, bool is_play);

  Ref<Label> m_rank_label;
  std::vector<Ref<PvP_Star>> m_rank_star;
  std::string m_on_sprite_name;
  std::string m_off_sprite_name;

 public:
  // A star update is running.
  bool mp_is_play_direction = false;
  COMPONENT(PvP_RankStar, OZMComponent, BIND(m_rank_star, m_on_sprite_name, m_off_sprite_name),
            BIND_OPTIONAL(m_rank_label));
};
