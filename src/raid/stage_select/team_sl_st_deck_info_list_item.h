#pragma once

#include <span>

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "ui/lists/dynamic_list.h"

class WidgetChildColorChange;

namespace ui::common {
class CardIcon20_00;
}

namespace engine {
class Button;
}

namespace ui::teamsl {

NAMED_ENUM(PARAM_MODE, int32_t, ATTR, SKILL, PARAM, sizeof_PARAM_MODE);
// Why a deck may not join a room.
NAMED_ENUM(WARNING_TYPE, int32_t, UNFINISH, UNDER_RANK, UNDER_HP, UNDER_FAME, NOT_ARCHIVED,
           sizeof_WARNING_TYPE);

// The warnings of a deck, in the order in which they were found, each once.
using WarningList = std::vector<WARNING_TYPE>;

// One of the player's decks of the chosen commander in a list of decks to pick from: its leader,
// name and commander, one page of figures (attributes, skill kinds or parameters, the same page on
// every row), a warning plate when the deck may not be used, and a select button. The list's owner
// checks the decks and hears the choice through the two class-wide hooks.
class TeamSlStDeckInfoListItem : public ui::common::DynamicListItem {
 public:
  struct ATTR_LBL {
    Ref<Label> fire, ice, wind, light, dark;
    void setAttr(std::span<const int32_t> attrs) const;
  };
  struct SKILL_LBL {
    Ref<Label> attack, sorcery, recovery, support, jamming, deffense;
    void setSkill(std::span<const int32_t> skills) const;
  };
  struct PARAM_LBL {
    Ref<Label> hp, atk, inte, mnd;
    void setParam(std::span<const int32_t> param) const;
  };

  // The row's index is its deck index.
  static inline Event<int32_t> OnClickButtonFunc;
  // With several owners subscribed, the last one's answer counts.
  static inline Callback<WarningList(const Ptr<proto::DeckInfo>&)> OnDeckCheckFunc;

  static PARAM_MODE paramMode() { return s_param_mode; }
  static void set_paramMode(PARAM_MODE mode) { s_param_mode = mode; }

  void onCreate() override;
  void onFirstFrame() override;
  bool updateItem() override;
  void notifyClick(bool is_click) override;

  void SetDeckInfo(const Ptr<proto::DeckInfo>& deck_info);
  void SetDeckParam(PARAM_MODE mode);
  WarningList CheckWarningDeck(const Ptr<proto::DeckInfo>& deck_info) const;
  std::string getWarningPlate(WARNING_TYPE type) const;
  // Shows the row's next warning on the plate; the one of the deck conditions stays once shown.
  void ChangeText();
  void OnClickButton();
  void OnChangeDispState();

  const WarningList& warnings() const { return m_deck_warning_list; }
  WARNING_TYPE shownWarning() const { return static_cast<WARNING_TYPE>(m_now_warning_idx); }

 private:
  void createCardIcon();
  void calcAttr();
  void calcSkill();
  void calcParam();
  void showPlate(WARNING_TYPE type);
  Routine TurnWarnings();

  static inline PARAM_MODE s_param_mode = PARAM_MODE::ATTR;

  Ref<Label> m_deck_name;
  Ref<SceneObject> m_leader_icon_link;
  std::vector<Ref<Label>> m_attr_labels, m_skill_labels, m_param_labels;
  ATTR_LBL m_attr_label;
  SKILL_LBL m_skill_label;
  PARAM_LBL m_param_label;
  std::vector<Ref<SceneObject>> m_deck_params;
  Ref<engine::Button> m_select_btn;
  Ref<Label> m_btn_lbl;
  Ref<Sprite> m_job_icon;
  Ref<Sprite> m_select_icon;
  Ref<Sprite> m_warning_plate;
  Ref<Label> m_warning_label;
  Ref<WidgetChildColorChange> m_warningFilterColorTarget;
  Color m_warningFilterColor{0.5f, 0.5f, 0.5f, 1};
  Ref<ui::common::CardIcon20_00> m_leader_icon;
  Ptr<proto::DeckInfo> m_now_deck_info;
  WarningList m_deck_warning_list;
  int32_t m_now_warning_idx = 0;
  // How long each warning stays on the plate before the next one shows.
  float m_warning_seconds = 2;
  COMPONENT(TeamSlStDeckInfoListItem, DynamicListItem,
            BIND(m_deck_name, m_leader_icon_link, m_attr_labels, m_skill_labels, m_param_labels,
                 m_deck_params, m_select_btn, m_btn_lbl, m_job_icon, m_warningFilterColorTarget,
                 m_warningFilterColor, m_warning_seconds),
            BIND_OPTIONAL(m_select_icon, m_warning_plate, m_warning_label),
            HANDLERS(OnClickButton));
};

}  // namespace ui::teamsl
