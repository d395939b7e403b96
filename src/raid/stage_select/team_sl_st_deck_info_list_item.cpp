/*
 * Fills one row of the raid deck list with a deck's leader, name, job, numbers and warnings, and
 * disables its select button when there is a warning. `updateItem` fetches the deck by row index
 * and current job type, and `SetDeckInfo` then draws everything from it. The numbers are spread
 * over pages, of which `s_param_mode` names the one on show; a click moves to the next. When a
 * deck has several warnings, a routine started on the first frame shows them in turn.
 */
#include "raid/stage_select/team_sl_st_deck_info_list_item.h"

#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "engine/widgets/controls/button.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::teamsl::TeamSlStDeckInfoListItem);

namespace ui::teamsl {

namespace {

// No value clears the text, which keeps "nothing to show" apart from a real 0. A label missing
// from the layout is skipped.
void showNumber(const Ref<Label>& label, std::optional<int32_t> value) {
  if (label) label->set_text(value ? std::to_string(*value) : std::string());
}

std::optional<int32_t> entry(std::span<const int32_t> values, size_t at, bool shown) {
  return shown && at < values.size() ? std::optional(values[at]) : std::nullopt;
}

Ref<Label> labelAt(const std::vector<Ref<Label>>& labels, size_t at) {
  return at < labels.size() ? labels[at] : nullptr;
}

}  // namespace

void TeamSlStDeckInfoListItem::ATTR_LBL::setAttr(std::span<const int32_t> attrs) const {
  // A list longer than the basic attributes blanks all five labels. A shorter one blanks just the
  // rest: {3, 0, 2} shows fire 3, ice 0, wind 2, and leaves light and dark empty.
  const bool shown = std::ssize(attrs) <= CardUtility::BASE_ATTR_NUM;
  const Ref<Label> labels[] = {fire, ice, wind, light, dark};
  for (size_t i = 0; i < std::size(labels); ++i) showNumber(labels[i], entry(attrs, i, shown));
}

void TeamSlStDeckInfoListItem::SKILL_LBL::setSkill(std::span<const int32_t> skills) const {
  // Nine or more entries blank every label. The entries are picked by the value of `SKILL_KIND`,
  // not by the order of the labels.
  const bool shown = skills.size() < 9;
  showNumber(attack, entry(skills, toInt(SKILL_KIND::ATTACK), shown));
  showNumber(sorcery, entry(skills, toInt(SKILL_KIND::SORCERY), shown));
  showNumber(recovery, entry(skills, toInt(SKILL_KIND::RECOVERY), shown));
  showNumber(support, entry(skills, toInt(SKILL_KIND::SUPPORT), shown));
  showNumber(jamming, entry(skills, toInt(SKILL_KIND::JAMMING), shown));
  showNumber(deffense, entry(skills, toInt(SKILL_KIND::DEFENSE), shown));
}

void TeamSlStDeckInfoListItem::PARAM_LBL::setParam(std::span<const int32_t> param) const {
  const Ref<Label> labels[] = {hp, atk, inte, mnd};
  for (size_t i = 0; i < std::size(labels); ++i) showNumber(labels[i], entry(param, i, true));
}

void TeamSlStDeckInfoListItem::onCreate() {
  // The bound labels are matched by position, so their order in the layout has to follow these
  // groups; a missing one becomes null, which `showNumber` accepts.
  m_attr_label = {labelAt(m_attr_labels, 0), labelAt(m_attr_labels, 1), labelAt(m_attr_labels, 2),
                  labelAt(m_attr_labels, 3), labelAt(m_attr_labels, 4)};
  m_skill_label = {labelAt(m_skill_labels, 0), labelAt(m_skill_labels, 1),
                   labelAt(m_skill_labels, 2), labelAt(m_skill_labels, 3),
                   labelAt(m_skill_labels, 4), labelAt(m_skill_labels, 5)};
  m_param_label = {labelAt(m_param_labels, 0), labelAt(m_param_labels, 1),
                   labelAt(m_param_labels, 2), labelAt(m_param_labels, 3)};
  createCardIcon();
  DynamicListItem::onCreate();
}

void TeamSlStDeckInfoListItem::onFirstFrame() {
  s_param_mode = PARAM_MODE::ATTR;
  startRoutine(TurnWarnings());
}

// The leader's icon takes no touch of its own: a tap on it is the row's.
void TeamSlStDeckInfoListItem::createCardIcon() {
  // The icon is looked up once; later calls leave the one already found untouched.
  if (m_leader_icon) return;
  m_leader_icon =
      m_leader_icon_link->getComponentInChildren<ui::common::CardIcon20_00>(Search::All);
  if (!m_leader_icon) return;
  for (const Ref<BoxCollider>& collider :
       m_leader_icon->object()->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  m_leader_icon->set_viewMode(ui::common::IconViewMode::Rarity);
}

bool TeamSlStDeckInfoListItem::updateItem() {
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  SetDeckInfo(cardMgr().GetDeckInfo(type, static_cast<int8_t>(m_index)));
  // Must come after `SetDeckInfo`, which rebuilds the warning list for this deck.
  const bool usable = m_deck_warning_list.empty();
  m_select_btn->set_isEnabled(usable);
  m_btn_lbl->set_color(usable ? m_select_btn->defaultColor() : m_select_btn->disabledColor);
  return DynamicListItem::updateItem();
}

void TeamSlStDeckInfoListItem::SetDeckInfo(const Ptr<proto::DeckInfo>& deck_info) {
  // Stored first because the number pages drawn by `SetDeckParam` below read the deck from here.
  m_now_deck_info = deck_info;
  DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  int32_t index = m_index;
  if (m_leader_icon) {
    // Hidden until a card is found, so a row filled again does not keep the leader of its former
    // deck.
    m_leader_icon->object()->setActive(false);
    if (deck_info) {
      index = deck_info->idx;
      type = deck_info->dravel_type;
      const int32_t leader = deck_info->leader_card_idx;
      // A leader index outside the deck's cards gives the id 0 instead of reading past the end.
      const int64_t uniqid = leader >= 0 && leader < std::ssize(deck_info->card_uniqid)
                                 ? deck_info->card_uniqid[leader]
                                 : 0;
      if (const Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(uniqid)) {
        m_leader_icon->object()->setActive(true);
        m_leader_icon->set_viewMode(ui::common::IconViewMode::Rarity);
        m_leader_icon->setDataFromCardInfo(card);
      }
    }
  }
  // With no deck, a default name is built from the job type and the row's number counted from 1,
  // so index 0 reads as 1.
  m_deck_name->set_text(deck_info
                            ? deck_info->name
                            : StrTable::format(StrTable::DECK, 0, toInt(type) - 1, index + 1));
  m_job_icon->set_spriteName(fmt::format("TeamLo_Job{:02d}_01", toInt(type)));
  SetDeckParam(s_param_mode);

  m_deck_warning_list.clear();
  // The check depends on the plate: a layout without one leaves the list empty, and `updateItem`
  // then enables the button.
  if (m_warning_plate) {
    m_deck_warning_list = CheckWarningDeck(deck_info);
    m_now_warning_idx = m_deck_warning_list.empty() ? 0 : toInt(m_deck_warning_list.front());
    m_warning_plate->object()->setActive(!m_deck_warning_list.empty());
    if (m_warning_label) m_warning_label->object()->setActive(!m_deck_warning_list.empty());
    showPlate(static_cast<WARNING_TYPE>(m_now_warning_idx));
    m_warningFilterColorTarget->color = m_deck_warning_list.empty() ? kWhite : m_warningFilterColor;
    m_warningFilterColorTarget->updateWidgetList(true, false);
    if (m_leader_icon) m_leader_icon->setColorFilter(m_deck_warning_list.empty());
  }
  if (m_select_icon) {
    // Both must match, since the same index occurs under other job types.
    m_select_icon->object()->setActive(index == cardMgr().select_deck_dravel_type_idx &&
                                       type == cardMgr().select_deck_dravel_type());
  }
}

WarningList TeamSlStDeckInfoListItem::CheckWarningDeck(
    const Ptr<proto::DeckInfo>& deck_info) const {
  // The null test has to stay first, because the tests after it read the deck. An unfinished deck,
  // which includes one with an empty card slot, returns this single warning, so `OnDeckCheckFunc`
  // gets only decks that pass here; with no function set, such a deck has no warnings.
  if (!deck_info ||
      CardUtility::GetSameCardGroupID(DeckUtility::GetDeckCardInfoArray(deck_info),
                                      DeckUtility::RoundTableCardGroupID) > 1 ||
      std::ranges::any_of(deck_info->card_uniqid, [](int64_t uniqid) { return uniqid == 0; })) {
    return {WARNING_TYPE::UNFINISH};
  }
  return OnDeckCheckFunc ? OnDeckCheckFunc(deck_info) : WarningList{};
}

std::string TeamSlStDeckInfoListItem::getWarningPlate(WARNING_TYPE type) const {
  const std::string& name = m_warning_plate->spriteName();
  // The plates are numbered from 1 while the types are used by value: type 2 turns the name's last
  // two characters into "03". The text in `showPlate` uses the value unshifted.
  return fmt::format("{}{:02d}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0),
                     toInt(type) + 1);
}

void TeamSlStDeckInfoListItem::showPlate(WARNING_TYPE type) {
  if (!m_warning_plate) return;
  m_warning_plate->set_spriteName(getWarningPlate(type));
  if (m_warning_label)
    m_warning_label->set_text(StrTable::getString(StrTable::TEAM_BATTLE, 26, toInt(type)));
}

void TeamSlStDeckInfoListItem::ChangeText() {
  if (m_deck_warning_list.empty() || !m_warning_plate ||
      m_now_warning_idx == toInt(WARNING_TYPE::NOT_ARCHIVED)) {
    return;
  }
  constexpr int32_t kKinds = toInt(WARNING_TYPE::sizeof_WARNING_TYPE);
  // Steps by enum value, not by list order. With five kinds and warnings 1 and 3, it goes from 1
  // over 2 to 3, then over 4 and 0 back to 1. The loop ends because the list is not empty; a lone
  // warning comes round to itself. `NOT_ARCHIVED`, once shown, stays until the deck is set again.
  do {
    m_now_warning_idx = (m_now_warning_idx + 1) % kKinds;
  } while (std::ranges::find(m_deck_warning_list, static_cast<WARNING_TYPE>(m_now_warning_idx)) ==
           m_deck_warning_list.end());
  showPlate(static_cast<WARNING_TYPE>(m_now_warning_idx));
}

Routine TeamSlStDeckInfoListItem::TurnWarnings() {
  while (true) {
    // The wait runs on when `SetDeckInfo` puts up a new warning, so that one may turn sooner than
    // the full interval.
    co_await waitSeconds(m_warning_seconds);
    ChangeText();
  }
}

void TeamSlStDeckInfoListItem::SetDeckParam(PARAM_MODE mode) {
  for (const Ref<SceneObject>& page : m_deck_params) page->setActive(false);
  // A mode with no page in the layout leaves all pages hidden, though its numbers are still worked
  // out below.
  if (toInt(mode) < std::ssize(m_deck_params)) m_deck_params[toInt(mode)]->setActive(true);
  switch (mode) {
    case PARAM_MODE::ATTR: calcAttr(); break;
    case PARAM_MODE::SKILL: calcSkill(); break;
    case PARAM_MODE::PARAM: calcParam(); break;
    default: break;
  }
  s_param_mode = mode;
}

void TeamSlStDeckInfoListItem::calcAttr() {
  const auto attrs = DeckUtility::getAttrNums(m_now_deck_info);
  // Cut to the basic attributes because `setAttr` blanks every label when it gets more.
  m_attr_label.setAttr(
      std::span(attrs).first(std::min<size_t>(attrs.size(), CardUtility::BASE_ATTR_NUM)));
}

void TeamSlStDeckInfoListItem::calcSkill() {
  m_skill_label.setSkill(DeckUtility::getSkillKindNums(m_now_deck_info));
}

void TeamSlStDeckInfoListItem::calcParam() {
  // `GetDeckParam` takes a reference, so a missing deck uses default parameters instead of being
  // dereferenced.
  const CardUtility::Params params =
      m_now_deck_info ? DeckUtility::GetDeckParam(*m_now_deck_info) : CardUtility::Params{};
  m_param_label.setParam(params);
}

void TeamSlStDeckInfoListItem::OnClickButton() {
  if (OnClickButtonFunc) OnClickButtonFunc(m_index);
}

void TeamSlStDeckInfoListItem::notifyClick(bool is_click) {
  // Without a click the page is only drawn again in the current mode.
  if (is_click) OnChangeDispState();
  SetDeckParam(s_param_mode);
}

// The parameters need the rules, which count the job's bonus.
void TeamSlStDeckInfoListItem::OnChangeDispState() {
  constexpr int32_t kModes = toInt(PARAM_MODE::sizeof_PARAM_MODE);
  // Wraps after the last mode: with three modes, 2 is followed by (2 + 1) % 3 = 0. Without the
  // rules the parameter page is passed over for the attributes.
  auto next = static_cast<PARAM_MODE>((toInt(s_param_mode) + 1) % kModes);
  if (next == PARAM_MODE::PARAM && !battle::BattlePluginMgr::getInstance()) next = PARAM_MODE::ATTR;
  SetDeckParam(next);
}

}  // namespace ui::teamsl
