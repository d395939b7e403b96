#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "ui/parts/pictures/linked_pict_image.h"
#include "ui/sliding/ui_in_out.h"

// One area of the map of the normal bosses. Its sprite's name carries its ids: of the seven
// characters from the fifth on, the first four are the id (the map's two, then the icon's two),
// and the last two are the variation.
class TeamSlStMapIcon : public OZMComponent {
 public:
  NAMED_ENUM(ANIM, int32_t, NotSelection, Selection, NotOpen);
  static constexpr std::string_view ANIM_NAME_FORMAT = "Map_Color_{0:D2}";

  void onCreate() override;
  void Play();
  void Select(bool sel);
  void Found(bool found);
  // Only 0 to 99.
  void SetVariation(int32_t val);

  int32_t id = 0;
  int32_t map_id = 0;
  int32_t icon_id = 0;
  int32_t variation_id = 0;
  bool is_select = false;
  bool is_found = false;
  float icon_size() const;

 private:
  Ref<Sprite> m_icon_sprite;
  COMPONENT(TeamSlStMapIcon, OZMComponent, BIND(m_icon_sprite));
};

// The map's icons, of which one at most is selected.
class TeamSlStMapIconMgr : public OZMComponent {
 public:
  void Play();
  // Shows the icons of these areas as open, and the others as not open yet.
  void FoundIcons(const std::vector<int32_t>& icon_ids);
  // Nothing changes when no icon has that id, so -1 keeps the selection.
  void SelectIcon(int32_t icon_id);

  int32_t icon_count() const { return static_cast<int32_t>(m_icons.size()); }
  const Ref<TeamSlStMapIcon>& select_icon() const { return m_select_icon; }

 private:
  std::vector<Ref<TeamSlStMapIcon>> m_icons;
  Ref<TeamSlStMapIcon> m_select_icon;
  COMPONENT(TeamSlStMapIconMgr, OZMComponent, BIND(m_icons));
};

// The name plate of the area that the map has zoomed onto.
class TeamSlStStageName : public UI_InOutObject {
 public:
  void SetName(const std::string& name) { m_name_label->set_text(name); }
  const Ref<SceneObject>& sprite_trans() const { return m_sprite_trans; }

 private:
  Ref<Label> m_name_label;
  Ref<SceneObject> m_sprite_trans;
  COMPONENT(TeamSlStStageName, UI_InOutObject, BIND(m_name_label, m_sprite_trans));
};

// The map behind the normal bosses; on the boss list it zooms onto the chosen group's area.
class TeamSlStBackgroundSt : public UI_InOutObject {
 public:
  static constexpr float ZOOM_SCALE = 2.0f;
  static inline const Vec3 ZOOM_SCALE_VECTORE{2.0f, 2.0f, 1.0f};

  void onFirstFrame() override;
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void SelectIcon(int32_t icon_id) { m_icom_mgr->SelectIcon(icon_id); }
  // The icon of a stage number, whose thousands name the area.
  static int32_t iconOf(int32_t stage_id);
  void SetStage(int32_t stage_id);
  void ZoomIn(bool is_scroll);
  void ZoomOut(bool is_scroll);

  const Ref<TeamSlStMapIconMgr>& icom_mgr() const { return m_icom_mgr; }

 private:
  void zoomTo(Vec3 position, Vec3 scale, float seconds);

  Vec2 m_zoom_icon_offset;
  Ref<TeamSlStMapIconMgr> m_icom_mgr;
  Ref<TeamSlStStageName> m_stage_name;
  Ref<TextureWidget> m_bg_texture;
  COMPONENT(TeamSlStBackgroundSt, UI_InOutObject,
            BIND(m_zoom_icon_offset, m_icom_mgr, m_stage_name, m_bg_texture));
};

// The boss of the chosen group, large.
class TeamSlStEnImage : public ui::common::LinkedPictImage {
  COMPONENT(TeamSlStEnImage, LinkedPictImage);
};

// Behind every tab but the normal one: a plain or event backdrop with the chosen group's boss.
class TeamSlStBackgroundEn : public UI_InOutObject {
 public:
  void onFirstFrame() override;
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void SetEnemy(int32_t pict_id);
  void setNomalBG();
  void setEventBG();

 private:
  Ref<TeamSlStEnImage> m_en_image;
  Ref<TextureWidget> m_bg_texture;
  Ref<TextureWidget> m_bg_event_texture;
  COMPONENT(TeamSlStBackgroundEn, UI_InOutObject,
            BIND(m_en_image, m_bg_texture, m_bg_event_texture));
};

// Holds the two backgrounds of the stage select and switches between them by tab.
class TeamSlStBackground {
 public:
  void attach(Ref<TeamSlStBackgroundSt> st, Ref<TeamSlStBackgroundEn> en) {
    m_bg_st = std::move(st);
    m_bg_en = std::move(en);
  }
  void SetType();
  void Open();
  void Close();

  const Ref<TeamSlStBackgroundSt>& bg_st() const { return m_bg_st; }
  const Ref<TeamSlStBackgroundEn>& bg_en() const { return m_bg_en; }

 private:
  Ref<TeamSlStBackgroundSt> m_bg_st;
  Ref<TeamSlStBackgroundEn> m_bg_en;
};
