/*
 * Fills and runs the windows that look into a deck: the chooser with its greyed rows, the skill
 * lists of cards and of buddies, and the sphere list, which also changes a deck's slots. The
 * opener hands over mode and data before opening; the window then sets a row count on its list,
 * and the rows fetch their data back from the window by index. Rows of the two skill lists find
 * their window through a static Instance, sphere rows through a member. Icons load asynchronously,
 * so a row can be drawn again when its own arrives. Row heights follow the wrapped text, and so
 * the list must measure its rows after they are updated.
 */
#include "decks/select/deck_sl_windows.h"

#include "app/input/input_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/cardinfo/card_info_window.h"
#include "decks/select/deck_sl.h"
#include "engine/input/relays.h"
#include "engine/widgets/controls/button.h"
#include "net/http_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/touch/button_events.h"

REGISTER_COMPONENT(ui::decksl::DeckSlCheckWindow);
REGISTER_COMPONENT(ui::decksl::SkillListWindow);
REGISTER_COMPONENT(ui::decksl::SkillListItem);
REGISTER_COMPONENT(ui::decksl::SubProfileListItem);
REGISTER_COMPONENT(ui::decksl::SkillListCardControl);
REGISTER_COMPONENT(ui::decksl::DeckSlSphereWindow);
REGISTER_COMPONENT(ui::decksl::DeckSlSphereWindowItem);
REGISTER_COMPONENT(ui::decksl::BuddySkillListWindow);
REGISTER_COMPONENT(ui::decksl::BuddySkillListItem);

namespace ui::decksl {

namespace {

// How often a hidden sphere window looks whether the card requests have been answered.
constexpr float kCardsPollSeconds = 0.05f;
// The name under which the repeating look is started and cancelled; both places must use the same
// one, or the look would go on after the window has filled.
constexpr std::string_view kWaitForCards = "wait for the cards";
constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";

// A row copied from the list's template row comes with that row's icon; each row makes its own,
// whose touches give way to the row's.
template <class Icon>
void makeRowIcon(std::string_view name, const Ref<SceneObject>& link, Ref<Object> row,
                 Callback<void(Ref<Icon>)> made) {
  // Destroyed at once, not at the end of the frame, so that the inherited icon is gone before the
  // new one is made under the same link.
  for (const Ref<SceneObject>& inherited : link->children()) destroyNow(inherited);
  // The colliders are switched off before the row receives the icon, so the row never handles one
  // that would take its touches.
  const auto quiet = [made](Ref<Icon> icon) {
    const Ref<SceneObject> holder = icon->object();
    for (const auto& collider : holder->getComponentsInChildren<BoxCollider>(Search::All))
      collider->set_enabled(false);
    made(icon);
  };
  UIMgr::create<Icon>(name, link, quiet, row);
}

// Gives null for a button without a sprite; both callers check for that and leave the colour
// alone.
Ref<Sprite> firstSpriteOf(const Ref<SceneObject>& button) {
  return button->getComponentInChildren<Sprite>(Search::All);
}

// Divides the three colours and sets the alpha to 1 whatever it was. With divisor 2, (0.8, 0.6,
// 0.4) becomes (0.4, 0.3, 0.2).
Color scaled(Color color, float divisor) {
  return Color(color.r / divisor, color.g / divisor, color.b / divisor, 1);
}

// The lines that a skill row holds at its designed height.
constexpr int32_t kSkillRowBaseLines = 4;

Vec3 lowered(Vec3 pos, float by) { return {pos.x, pos.y - by, pos.z}; }

// A skill text past the row's lines makes it taller by a line height each: the two backdrops
// stretch down with it and the icon and the text keep to its middle. Gives the row's height.
float fitSkillRow(Sprite& base, Vec3 def_base_scale, Sprite& base1, Vec3 def_base1_scale,
                  SceneObject& icon, Vec3 def_icon_pos, Label& label, Vec3 def_label_pos,
                  int32_t line_height) {
  // Counts the line breaks of the label's processed text, plus one, so an empty text still counts
  // as one line. With six lines and a line height of 24 the extra is 48: both backdrops grow by 48
  // while icon and text move down by 24. Four lines or fewer give no extra.
  const auto lines = static_cast<int32_t>(std::ranges::count(label.processedText(), '\n')) + 1;
  const float extra =
      lines > kSkillRowBaseLines ? float((lines - kSkillRowBaseLines) * line_height) : 0.0f;
  // Positions and scales are worked out from the designed values, not the current ones, because a
  // row is filled again and again with different skills and would otherwise drift and keep
  // growing.
  icon.set_localPosition(lowered(def_icon_pos, extra / 2));
  label.object()->set_localPosition(lowered(def_label_pos, extra / 2));
  base.object()->set_localScale({def_base_scale.x, extra + def_base_scale.y, 1});
  base1.object()->set_localScale({def_base1_scale.x, extra + def_base1_scale.y, 1});
  // The vertical scale of the first backdrop is its height in list units, which is why it can
  // serve as the row's height.
  return extra + def_base_scale.y;
}

// A skill's explanation at that level, with its numbers from the rules bridge that the deck select
// scene starts; as written when no bridge runs.
std::string bridgeExplanation(const Ptr<const SkillCsvData>& skill, int32_t lv) {
  // The skill must not be null, as both branches read its explanation; callers put in their own
  // text when there is no skill.
  const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
  return rules ? rules->GetSkillInfo2Explan(skill->explan(), skill, lv) : skill->explan();
}

}  // namespace

// The looks as designed are what a usable button returns to.
bool DeckSlCheckWindow::DoInitialize() {
  if (!CmnWindowBase::DoInitialize()) return false;
  for (BUTTON_GROUP& group : m_btngrp) {
    // A button without a sprite keeps the colour its group was made with. setBtnActive makes the
    // same check, so that colour is not used.
    if (const Ref<Sprite> sprite = firstSpriteOf(group.btn)) group.colorBaseBtn = sprite->color();
    group.colorBaseName = group.labelName->color();
    group.effectStyle = group.labelName->effectColor();
  }
  return true;
}

// An index outside the button groups is ignored, as it is in setBtnActive.
void DeckSlCheckWindow::setBtnName(int32_t idx, std::string name) {
  if (idx < 0 || idx >= std::ssize(m_btngrp)) return;
  m_btngrp[idx].labelName->set_text(name);
}

// An unusable button keeps its place at half its colours, without its text effect; it neither
// sinks under the finger nor passes its click on.
void DeckSlCheckWindow::setBtnActive(int32_t idx, bool isActive) {
  if (idx < 0 || idx >= std::ssize(m_btngrp)) return;
  const BUTTON_GROUP& group = m_btngrp[idx];
  // First, as a button that is switched off puts its own tint back.
  for (const Ref<Button>& scaling : group.btn->getComponentsInChildren<Button>(Search::All))
    scaling->set_enabled(isActive);
  for (const auto& events : group.btn->getComponentsInChildren<common::ButtonEvents>(Search::All))
    events->set_enabled(isActive);
  for (const auto& relay : group.btn->getComponentsInChildren<ButtonMessage>(Search::All))
    relay->set_enabled(isActive);
  const float d = isActive ? 1.0f : 2.0f;
  // The shade is taken from the recorded look and not from the present one, so greying a button
  // twice gives the same half colours, and enabling it brings the designed ones back.
  if (const Ref<Sprite> sprite = firstSpriteOf(group.btn))
    sprite->set_color(scaled(group.colorBaseBtn, d));
  group.labelName->set_color(scaled(group.colorBaseName, d));
  group.labelName->set_outline(isActive ? group.effectStyle : kClear);
}

// The window starts closing before the action runs, as the action usually opens the next window. A
// row without an action just closes the window.
void DeckSlCheckWindow::press(Action& action) {
  Close();
  if (action) action();
}

bool SkillListWindow::DoInitialize() {
  if (!CmnWindowBase::DoInitialize()) return false;
  // The rows look their window up here when they draw, so it is set before the first opening fills
  // the list. It is not set when the base refuses to initialize.
  Instance = this;
  blankGrp.lbl->set_text(StrTable::format(StrTable::DECK, 21, 10));
  return true;
}

void SkillListWindow::DoDestroy() {
  // A newer window may have put itself here while this one was still closing. Clearing the field
  // without the check would cut the newer window's rows off from their data.
  if (Instance.get() == this) Instance = nullptr;
  CmnWindowBase::DoDestroy();
}

void SkillListWindow::SetMode(MODE mode) {
  m_mode = mode;
  // Indexed by the mode's value: mode 0 takes text 0, mode 1 text 2 and mode 2 text 1. A value
  // outside the table leaves the title as it was.
  constexpr int32_t kTitles[] = {0, 2, 1};
  if (toInt(mode) >= 0 && toInt(mode) < std::ssize(kTitles))
    titleLabel->set_text(StrTable::format(StrTable::DECK, 21, kTitles[toInt(mode)]));
}

void SkillListWindow::SetDeckCards(const CardInfos& cards, DRAVEL_TYPE dravel_type) {
  m_dravel_type = dravel_type;
  // Empty slots are dropped here, so that row indexes run without gaps: card A, an empty slot and
  // card B give row 0 for A and row 1 for B. The blank notice shows when nothing is left.
  CardInfos shown;
  for (const auto& card : cards)
    if (card) shown.push_back(card);
  blankGrp.obj->setActive(shown.empty());
  cardInfos = std::move(shown);
}

// Gives null both before any cards are set and for an index outside them, so rows can ask freely
// and decline to draw.
Ptr<proto::CardInfo> SkillListWindow::GetCardInfo(int32_t index) const {
  if (!cardInfos || index < 0 || index >= std::ssize(*cardInfos)) return nullptr;
  return (*cardInfos)[index];
}

void SkillListWindow::DoOpen() {
  // SetDeckCards must have run before, since the stored cards are read here without a check. The
  // order counts: rows are made, then updated, which sets their heights, then the list adds up
  // those heights, and last the scroll goes to its start.
  skillList->setItemCount(std::ssize(*cardInfos), true);
  skillList->updateItems();
  skillList->UpdateListItemLength();
  skillList->initScrollPos();
}

void SkillListWindow::OnCloseButton() {
  DoNotifyBack();
  Close();
}

bool SkillListWindow::NotifyBack() {
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  // While the card info window lies above this one and has not finished closing, the back key is
  // not answered here, so one press does not close both.
  if (info && !info->isCloseEnd()) return false;
  return CmnWindowBase::NotifyBack();
}

Ref<ButtonMessage> SkillListCardControl::relay(Ref<ButtonMessage>& relay,
                                               ButtonMessage::Trigger trigger,
                                               std::string_view handler) {
  // The relay is added on first use and reused afterwards; adding one each time would call the
  // handler several times for a single touch. Handlers are found by name, so pressCard and
  // releaseCard must keep the names used in the strings below.
  if (!relay) relay = ButtonMessage::add(object(), trigger, object(), handler);
  return relay;
}

void SkillListCardControl::setEnablePress(bool enable) {
  relay(m_btn_msg_press, ButtonMessage::Trigger::OnPress, "pressCard")->set_enabled(enable);
}

void SkillListCardControl::setEnableRelease(bool enable) {
  relay(m_btn_msg_release, ButtonMessage::Trigger::OnRelease, "releaseCard")->set_enabled(enable);
}

void SkillListCardControl::onFirstFrame() {
  setEnablePress(true);
  // Only the press state has a function. The none state has no entry in the table, so onFrame
  // finds nothing and the control rests.
  updateFunctions[UPDATE_TYPE::press] = &SkillListCardControl::UpdatePress;
}

void SkillListCardControl::onFrame() {
  if (const auto found = updateFunctions.find(m_update_type); found != updateFunctions.end())
    (this->*found->second)();
}

// The list sees the press too, so that a drag that starts on the card scrolls it.
void SkillListCardControl::pressCard() {
  if (!m_skill_list) return;
  m_skill_list->onPress();
  // From here until the finger lifts just the release is listened for, and UpdatePress runs on
  // every frame to measure the hold.
  setEnablePress(false);
  setEnableRelease(true);
  m_update_type = UPDATE_TYPE::press;
}

// Called by the lifted finger, and also by UpdatePress once the card info has opened. In both
// cases the list gets its release and the hold ends.
void SkillListCardControl::releaseCard() {
  if (m_skill_list) m_skill_list->onRelease();
  setEnablePress(true);
  setEnableRelease(false);
  m_update_type = UPDATE_TYPE::none;
}

// A scroll ends the hold; the next press starts afresh.
void SkillListCardControl::notifyScroll() {
  setEnablePress(true);
  // The finger is still down during a scroll, so the release relay stays on and the list still
  // hears when it lifts.
  setEnableRelease(true);
  m_update_type = UPDATE_TYPE::none;
}

void SkillListCardControl::UpdatePress() {
  using ui::cardinfo::CardInfoWindow;
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  // Goes on only when the press has lasted long enough and the card info window exists and has
  // fully closed. Until then the check is repeated on the next frame.
  if (inputMgr().getPressTime() < kLongPressSeconds || !window || !window->isCloseEnd()) return;
  const auto picture = object()->getComponentInChildren<common::CardImage>();
  const auto card = picture ? picture->info() : nullptr;
  if (!card) return;
  const Ref<common::VariableList> list = m_skill_list;
  // The list is drawn again once the card info has closed, so that a change made to the card there
  // shows in its row. The callback holds the list and not this control.
  window->close_end_cb = bind(list, [list] { list->updateItems(); });
  const Ref<DeckSl> scene = DeckSl::getInstance();
  // Without a deck select scene the cards count as the player's own. For another player's deck the
  // protect and profile buttons are left out.
  const bool own = !scene || !scene->isDeckView();
  window->set(card, {.dravel_type = scene ? scene->selectedDravelType() : DRAVEL_TYPE::NULL_,
                     .job_type = scene ? scene->selectedJobType() : JOB_TYPE::NULL_});
  const bool is_support = scene && scene->display() == DeckSl::DISPLAY::Support;
  window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::NONE,
                .is_use_protect_btn = own,
                .is_use_profile_btn = own,
                .disp_type = is_support ? CardInfoWindow::DISP_TYPE::SUPPORT
                                        : CardInfoWindow::DISP_TYPE::NONE});
  // Ends the hold right after opening, or the next frames would go on measuring the same press.
  releaseCard();
}

// The icon arrives later; the row draws itself again then.
void SkillListItem::onCreate() {
  VariableListItem::onCreate();
  // The designed scales and positions are recorded before the row is first drawn, because every
  // later layout starts from them.
  m_def_base_img_scale = m_base_img->object()->localScale();
  m_def_base1_img_scale = m_base1_img->object()->localScale();
  m_skill_grp.def_class_icon_pos = m_skill_grp.class_icon->object()->localPosition();
  m_skill_grp.def_explan_lbl_pos = m_skill_grp.explan_lbl->object()->localPosition();
  m_parent_list = getComponentInParents<common::VariableList>();
  // A copied row may still refer to the icon of the row it came from. Starting with none makes
  // updateItem decline until the row's own icon has arrived.
  m_card_icon = nullptr;
  makeRowIcon<common::CardIcon20_00>("Card/Card20_00", m_card_link_obj, this,
                                     bind(this, [this](Ref<common::CardIcon20_00> icon) {
                                       m_card_icon = icon;
                                       // Drawing the row can change its height, so the list
                                       // measures its rows again, but only when the row was really
                                       // drawn.
                                       if (updateItem()) m_parent_list->UpdateListItemLength();
                                     }));
  m_cardctrl->set_skill_list(m_parent_list);
}

void SkillListItem::onDestroyed() {
  if (m_card_icon) destroy(m_card_icon->object());
  VariableListItem::onDestroyed();
}

// A press that turned into a scroll opens no card info.
void SkillListItem::notifyScroll() {
  VariableListItem::notifyScroll();
  m_cardctrl->setEnablePress(true);
  m_cardctrl->setEnableRelease(true);
  m_cardctrl->ChangeUpdate(SkillListCardControl::UPDATE_TYPE::none);
}

// Gives false when there is nothing to draw yet: no icon, no window, no card for this index or no
// master row. A true result tells the icon callback that the height may have changed.
bool SkillListItem::updateItem() {
  const Ref<SkillListWindow> window = SkillListWindow::Instance;
  if (!m_card_icon || !window) return false;
  const auto card = window->GetCardInfo(m_index);
  if (!card) return false;
  m_card_icon->setDataFromCardInfo(card);
  const auto row = rowOf(card);
  if (!row) return false;
  using MODE = SkillListWindow::MODE;
  if (window->_mode() == MODE::SUBPROFILE) return showProfileGroups(*row);
  // A mode other than the profile and the two skill modes gets the card's icon and nothing more.
  if (window->_mode() != MODE::SKILL && window->_mode() != MODE::SUPPORTSKILL) return true;
  m_skill_grp.obj->setActive(true);
  m_subprofile_grp.obj->setActive(false);
  // The normal skill is the starting point. Support mode replaces it with the support skill for
  // the card's love; otherwise a bonus skill takes its place if the card has one and the deck's
  // commander fits.
  int32_t skill_id = row->GetNormalSkillID();
  std::string_view class_icon = "Deck_SkillType_01";
  if (window->_mode() == MODE::SUPPORTSKILL) {
    skill_id = CardUtility::GetSupportSkillIDForLove(*row, card->love);
    class_icon = "Deck_SkillType_02";
  } else if (row->GetBonusSkillID() != 0) {
    const DRAVEL_TYPE type = row->GetDravelType();
    // A card of the commander's own type shows its bonus skill. A card bound to no type does so
    // just in an alchemist's deck, with a different icon. Any other pairing keeps the normal
    // skill, as with a thief's card under a singer.
    if (type == window->_dravel_type()) {
      skill_id = row->GetBonusSkillID();
      class_icon = "Deck_SkillType_00";
    } else if (type == DRAVEL_TYPE::NULL_ && window->_dravel_type() == DRAVEL_TYPE::ALCHEMIST) {
      skill_id = row->GetBonusSkillID();
      class_icon = "Deck_SkillType_03";
    }
  }
  m_skill_grp.class_icon->set_spriteName(class_icon);
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id);
  Label& text = *m_skill_grp.explan_lbl;
  // The numbers in the text follow the card's level, for support skills too. A card without a
  // skill record gets a stock text in place of an empty row.
  text.set_text(skill ? bridgeExplanation(skill, card->lv)
                      : StrTable::format(StrTable::CARD_INFO, 0, 0));
  const float height =
      fitSkillRow(*m_base_img, m_def_base_img_scale, *m_base1_img, m_def_base1_img_scale,
                  *m_skill_grp.class_icon->object(), m_skill_grp.def_class_icon_pos, text,
                  m_skill_grp.def_explan_lbl_pos, m_skill_grp.explan_lbl_line_h);
  // The touch area is set along with the size, so that a stretched row can be touched over its
  // full height.
  set_size({m_size.x, height});
  set_hit_size({m_hit_size.x, height});
  return true;
}

bool SkillListItem::showProfileGroups(const CardCsvData& row) {
  m_skill_grp.obj->setActive(false);
  m_subprofile_grp.obj->setActive(true);
  const int32_t groups = row.profile.GetValidGroupIDCount();
  m_subprofile_grp.subprofile_list->setItemCount(groups, true);
  // Fills the inner list, whose lines find this row again through their parents and ask it for its
  // index.
  m_subprofile_grp.subprofile_list->updateItems();
  const float lines = static_cast<float>(groups);
  // Three groups need three line heights, two gaps and the margin. Without any group the formula
  // would subtract a gap, so the margin stands alone.
  const float needed =
      groups < 1 ? kProfileMargin
                 : lines * kProfileLineHeight + (lines - 1) * kProfileLineGap + kProfileMargin;
  const float height = std::max(m_def_base_img_scale.y, needed);
  set_size({m_size.x, height});
  set_hit_size({m_hit_size.x, height});
  m_base_img->object()->set_localScale({m_def_base_img_scale.x, height, 1});
  // The second backdrop has a designed height of its own to fall back on, so with few groups the
  // two backdrops keep their difference.
  m_base1_img->object()->set_localScale(
      {m_def_base1_img_scale.x, std::max(m_def_base1_img_scale.y, needed), 1});
  return true;
}

bool SubProfileListItem::updateItem() {
  // Cleared first, so that a reused line stays empty when one of the lookups below finds nothing.
  m_lbl->set_text("");
  // The line belongs to the row whose profile list holds it.
  if (!m_parent_item) m_parent_item = getComponentInParents<SkillListItem>();
  const Ref<SkillListWindow> window = SkillListWindow::Instance;
  // Two indexes are at work: the parent row's index picks the card, and this line's own index
  // picks the group within that card's profile.
  const auto card =
      window && m_parent_item ? window->GetCardInfo(m_parent_item->_index()) : nullptr;
  const auto row = card ? rowOf(card) : nullptr;
  if (!row) return false;
  const std::vector<int32_t> ids = row->profile.GetValidGroupIDs();
  if (m_index < 0 || m_index >= std::ssize(ids)) return false;
  const auto group = CardGroupDataContainer::Instance()->getGroupCsvData(ids[m_index]);
  if (!group) return false;
  m_lbl->set_text(group->name);
  return true;
}

// The deck is changed in place through this pointer while the player touches spheres; nothing is
// sent from here. The caller learns that the editing is over through the close action.
void DeckSlSphereWindow::openEdit(Ptr<proto::DeckInfo> deck_info, int32_t sphere_idx,
                                  Action closs_callback) {
  // An open window ends its own session first: its close action, not the new one, runs.
  Close();
  m_deck_info = std::move(deck_info);
  m_partner_deck_info = nullptr;
  m_sphere_idx = sphere_idx;
  m_closs_callback = std::move(closs_callback);
  m_mode = MODE::EDIT;
  open();
}

void DeckSlSphereWindow::openView(Ptr<proto::DeckInfo> deck_info) {
  Close();
  m_deck_info = std::move(deck_info);
  m_partner_deck_info = nullptr;
  // No slot is being edited, and equipSphere turns away at an index of -1, so touching a row in a
  // view changes nothing.
  m_sphere_idx = -1;
  m_closs_callback = {};
  m_mode = MODE::VIEW;
  open();
}

void DeckSlSphereWindow::openView(Ptr<proto::PartnerDeckInfo> deck_info) {
  Close();
  m_partner_deck_info = std::move(deck_info);
  // One of the two deck pointers is cleared by each opener, so a deck from an earlier session
  // cannot show through in the next.
  m_deck_info = nullptr;
  m_sphere_idx = -1;
  m_closs_callback = {};
  m_mode = MODE::DECK_VIEW;
  open();
}

// While the cards are being asked for the window waits, and stays shut when that fails: a box
// load tells how it went as it ends, any other card request has only to be answered.
void DeckSlSphereWindow::open() {
  object()->setActive(false);
  // A later opening takes the place of one that is still waiting, so the list fills once.
  stopWaiting();
  if (!cardMgr().is_busy()) return fill();
  // Two ways lead out of the wait. A box load reports success or failure here, and for other card
  // requests the repeating look below notices when the manager is no longer busy. Whichever comes
  // first stops the other, so the list is filled once.
  cardMgr().notify_show_recv += bind(this, [this](bool is_success) {
    if (!is_success) return stayShut();
    stopWaiting();
    fill();
  });
  // A request that was given up may never bring an answer, so it ends the wait as a failure does.
  HttpMgr::Instance()->requests_given_up += bind(this, &DeckSlSphereWindow::stayShut);
  // The window is hidden, so it looks for the answer through a call that runs all the same.
  callRepeating(kCardsPollSeconds, kCardsPollSeconds,
                bind(this,
                     [this] {
                       if (cardMgr().is_busy()) return;
                       stopWaiting();
                       fill();
                     }),
                kWaitForCards);
}

// A slot editor that never opens still ends: its caller hears of it through the close action.
void DeckSlSphereWindow::stayShut() {
  stopWaiting();
  // The action is taken out of the member before it runs, so it cannot run a second time when the
  // window is closed later, and it may itself ask for a new session.
  if (Action closed = std::exchange(m_closs_callback, {})) closed();
}

void DeckSlSphereWindow::stopWaiting() {
  cardMgr().notify_show_recv.removeAll(this);
  HttpMgr::Instance()->requests_given_up.removeAll(this);
  cancelCall(kWaitForCards);
}

void DeckSlSphereWindow::fill() {
  // Just the view of another player's deck reads the partner record; editing and viewing one's own
  // deck share the other path.
  m_mode == MODE::DECK_VIEW ? fillFromPartnerDeck() : fillFromOwnDeck();
}

void DeckSlSphereWindow::addEntry(Ptr<proto::SphrInfo> sphere, bool is_my_deck) {
  const auto row = sphere ? SphrContainer::Instance()->getData(sphere->sphrid) : nullptr;
  // A sphere without a master row is left out, so the rows can read sphr_csv_data without a check.
  // The two skill records may still be null, and the texts allow for that.
  if (!row) return;
  const auto skills = SkillDataContainer::Instance();
  m_entries.push_back({.sphr_info = std::move(sphere),
                       .sphr_csv_data = row,
                       .skill_csv_data = skills->getPlayerSkillCsvData(row->skill_id),
                       .passive_csv_data = skills->getPlayerSkillCsvData(row->passive_skill_id),
                       .is_my_deck = is_my_deck});
}

void DeckSlSphereWindow::fillFromOwnDeck() {
  m_entries.clear();
  const auto& owned = cardMgr().cardshow_data().sphrs();
  if (!owned.empty() && m_deck_info) {
    // Equipped spheres come first, in the order of their slots, and an id of 0 is an empty slot.
    // With an empty box or no deck the list stays empty.
    for (const int64_t uniqid : m_deck_info->sphr_uniqid)
      if (uniqid != 0) addEntry(cardMgr().GetSphereInfo(uniqid), true);
    // One of each kind that the commander may equip, and none of a kind that the deck holds.
    if (m_mode == MODE::EDIT) {
      for (const auto& sphere : owned) {
        const auto row = SphrContainer::Instance()->getData(sphere->sphrid);
        if (!row || !row->isEquipLimit(m_deck_info->dravel_type)) continue;
        // Compares kinds, not single spheres. If the deck holds one of kind 5, a second owned one
        // of kind 5 is not listed; if the box holds two of kind 7 and the deck none, the first
        // found stands for both, because the entries just added are searched too.
        const bool listed = std::ranges::any_of(m_entries, [&](const Data& entry) {
          return entry.sphr_info->sphrid == sphere->sphrid;
        });
        if (!listed) addEntry(sphere, true);
      }
    }
  }
  std::string name = m_deck_info ? m_deck_info->name : "";
  if (!m_deck_info) {
    if (const Ref<DeckSl> scene = DeckSl::getInstance()) {
      // Without a deck the heading is the stock name for that place: the type counts from 0 in the
      // table and the deck from 1, so the first deck, index 0, is called by number 1.
      name = StrTable::format(StrTable::DECK, 0, toInt(scene->selectedDravelType()) - 1,
                              scene->selectedDeckIndex() + 1);
    }
  }
  showList(std::move(name));
}

void DeckSlSphereWindow::fillFromPartnerDeck() {
  m_entries.clear();
  if (m_partner_deck_info) {
    for (const auto& sphere : m_partner_deck_info->sphrs) {
      // A partner's deck gives just kind and level, so a record is built from those two for the
      // rows to read. It carries no id of an owned sphere.
      addEntry(makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = sphere.sphrid, .lv = sphere.lv}),
               false);
    }
  }
  showList(m_partner_deck_info ? m_partner_deck_info->name : "");
}

// The body is laid out while it shows, and hidden again for the pop to bring it out.
void DeckSlSphereWindow::showList(std::string deck_name) {
  object()->setActive(true);
  m_scale_obj->setActive(true);
  m_sphere_list->setItemCount(std::ssize(m_entries), true);
  m_sphere_list->updateItems();
  m_sphere_list->UpdateListItemLength();
  m_sphere_list->initScrollPos();
  m_deck_name_label->set_text(deck_name);
  m_scale_obj->setActive(false);
  Open();
}

// Gives -1 when there is no deck or no edited slot, and 0 when the edited slot is empty.
int64_t DeckSlSphereWindow::getEquipSphereUniqid() const {
  if (!m_deck_info || m_sphere_idx < 0 || m_sphere_idx >= std::ssize(m_deck_info->sphr_uniqid))
    return -1;
  return m_deck_info->sphr_uniqid[m_sphere_idx];
}

// Looks through all slots of the deck, not the edited one alone.
bool DeckSlSphereWindow::isEquipSphereUniqid(int64_t uid) const {
  return m_deck_info && std::ranges::count(m_deck_info->sphr_uniqid, uid) > 0;
}

// Touching the equipped sphere takes it out; one from another slot changes places with it.
void DeckSlSphereWindow::equipSphere(const Data* sphere_data) {
  if (!sphere_data || !m_deck_info || m_sphere_idx < 0 ||
      m_sphere_idx >= std::ssize(m_deck_info->sphr_uniqid)) {
    return;
  }
  auto& slots = m_deck_info->sphr_uniqid;
  const int64_t uid = sphere_data->sphr_info->uniqid;
  // Take slots 10, 20, 30 with the first being edited. Touching 10 gives 0, 20, 30; touching 30
  // gives 30, 20, 10; touching 40, which is in no slot, gives 40, 20, 30.
  if (slots[m_sphere_idx] == uid) {
    slots[m_sphere_idx] = 0;
  } else {
    for (int32_t i = 0; i < std::ssize(slots); ++i) {
      if (i != m_sphere_idx && slots[i] == uid) {
        // The present sphere moves to the other slot before the edited one is overwritten below;
        // the other way round its id would be lost. An empty edited slot simply leaves the other
        // one empty.
        slots[i] = slots[m_sphere_idx];
        break;
      }
    }
    slots[m_sphere_idx] = uid;
  }
  // Redraws the in-deck marks. The rows keep the order they were filled in, so nothing jumps under
  // the finger.
  m_sphere_list->updateItems();
}

void DeckSlSphereWindow::DoDestroy() {
  // Uses the lookup that may give null, since at shutdown the managers can be gone before this
  // window. Their callbacks to it are taken off here, as a wait may still be running.
  if (const Ref<CardMgr> cards = CardMgr::getInstance()) cards->notify_show_recv.removeAll(this);
  if (const Ref<HttpMgr> http = HttpMgr::getInstance()) http->requests_given_up.removeAll(this);
  CmnWindowBase::DoDestroy();
}

bool DeckSlSphereWindow::DoInitialize() {
  m_entries.clear();
  m_title_label->set_text(StrTable::format(StrTable::DECK, 21, 3));
  return CmnWindowBase::DoInitialize();
}

void DeckSlSphereWindow::DoClose() {
  // The action runs once for a session, and is taken out first because it may open the window
  // again with an action of its own.
  if (Action callback = std::exchange(m_closs_callback, {})) callback();
}

namespace {

// A skill's text at the sphere's level; a sphere shown without its record is at level 1.
std::string sphereSkillText(const DeckSlSphereWindow::Data& entry,
                            const Ptr<const SkillCsvData>& skill) {
  const int32_t lv = entry.sphr_info ? entry.sphr_info->lv : 1;
  return bridgeExplanation(skill, lv);
}

}  // namespace

void DeckSlSphereWindowItem::NormalSkillText::SetSphrSkillText(
    const DeckSlSphereWindow::Data& entry) {
  // A sphere without a skill gets an empty text, which also clears what a reused row showed
  // before.
  normal_text->set_text(entry.skill_csv_data ? sphereSkillText(entry, entry.skill_csv_data) : "");
}

void DeckSlSphereWindowItem::ChaliceSkillText::SetSphrSkillText(
    const DeckSlSphereWindow::Data& entry) {
  NormalSkillText::SetSphrSkillText(entry);
  // A chalice keeps its second area even without a passive skill, so a stock text fills it instead
  // of a blank.
  passive_text->set_text(entry.passive_csv_data ? sphereSkillText(entry, entry.passive_csv_data)
                                                : StrTable::format(StrTable::DECK, 310, 0));
}

float DeckSlSphereWindowItem::NormalSkillText::extraOf(const Label& label) const {
  const auto lines = static_cast<int32_t>(std::ranges::count(label.processedText(), '\n')) + 1;
  // With min_line 3 and line_height 20, five lines give 40 and two lines give 0, so a short text
  // never shrinks the row.
  return lines > min_line ? float((lines - min_line) * line_height) : 0.0f;
}

float DeckSlSphereWindowItem::NormalSkillText::AdjustTextArea(float base_height) const {
  const float extra = extraOf(*normal_text);
  // Moves down from the designed place by half the growth, which keeps the text in the middle of
  // the taller row.
  normal_text->object()->set_localPosition(
      {def_text_pos.x, def_text_pos.y - extra / 2, def_text_pos.z});
  return base_height + extra;
}

void DeckSlSphereWindowItem::ChaliceSkillText::Initialize() {
  NormalSkillText::Initialize();
  // Recorded once before any row is laid out; AdjustTextArea starts from these places each time.
  def_passive_text_pos = passive_text->object()->localPosition();
  def_passive_group_pos = passive_group->localPosition();
  def_line_pos = line->localPosition();
}

// The passive text hangs below the skill's, each growing by its own lines.
float DeckSlSphereWindowItem::ChaliceSkillText::AdjustTextArea(float base_height) const {
  // If the skill text grows by 40 and the passive one by 20, the skill text moves down 20, the
  // line and the passive group 40, the passive text 10 from its own designed place, and the row
  // gains 60.
  const float a = extraOf(*normal_text);
  const float b = extraOf(*passive_text);
  normal_text->object()->set_localPosition(lowered(def_text_pos, a / 2));
  line->set_localPosition(lowered(def_line_pos, a));
  passive_group->set_localPosition(lowered(def_passive_group_pos, a));
  passive_text->object()->set_localPosition(lowered(def_passive_text_pos, b / 2));
  return base_height + a + b;
}

void DeckSlSphereWindowItem::onCreate() {
  VariableListItem::onCreate();
  // A row copied from another comes with that row's icon, which is not its own.
  for (const Ref<SceneObject>& inherited : m_sphere_icon_link->children()) destroyNow(inherited);
  m_sphere_icon = nullptr;
  // Reset together with the icon, or a row copied while another's icon was loading would wait for
  // one that is not coming.
  m_is_create_icon = false;
  m_def_base_sprite_scale = m_base_sprite->object()->localScale();
  m_normal_text.Initialize();
  m_chalice_text.Initialize();
}

bool DeckSlSphereWindowItem::updateItem() {
  const auto& entries = m_window->mp_equip_sphr_list();
  if (m_index < 0 || m_index >= std::ssize(entries)) return false;
  const DeckSlSphereWindow::Data& entry = entries[m_index];
  const SphrCsvData& row = *entry.sphr_csv_data;
  const bool is_chalice = row.isChalice();
  m_chalice_text.SetActive(is_chalice);
  m_normal_text.SetActive(!is_chalice);
  // Both layouts live in the row and one of them shows. From here on the chosen one fills and
  // measures the text through the same two calls.
  NormalSkillText& shown = is_chalice ? m_chalice_text : m_normal_text;
  shown.SetSphrSkillText(entry);
  m_conditions_label->set_text(row.getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
  for (int32_t i = 0; i < std::ssize(m_equip_limit_icons); ++i) {
    const std::string& name = m_equip_limit_icons[i]->spriteName();
    // Icon i stands for commander type i + 1. The last two characters of its picture name are
    // replaced by 01 when that type may equip the sphere and by 00 when it may not, so the names
    // must end in two digits.
    m_equip_limit_icons[i]->set_spriteName(
        fmt::format("{}{:02d}", name.substr(0, name.size() - 2),
                    row.isEquipLimit(static_cast<DRAVEL_TYPE>(i + 1)) ? 1 : 0));
  }
  // A missing icon is asked for, and it fills itself in when it arrives; the row's height does not
  // depend on it, so the layout goes on without waiting.
  m_sphere_icon ? setSphereIcon() : createSphereIcon();
  const float height = shown.AdjustTextArea(m_def_base_sprite_scale.y);
  set_size({m_size.x, height});
  set_hit_size({m_hit_size.x, height});
  m_base_sprite->object()->set_localScale({m_def_base_sprite_scale.x, height, 1});
  return true;
}

// Null when the list has become shorter than this row's index, which can happen between a request
// for the icon and its arrival.
const DeckSlSphereWindow::Data* DeckSlSphereWindowItem::entry() const {
  const auto& entries = m_window->mp_equip_sphr_list();
  return m_index >= 0 && m_index < std::ssize(entries) ? &entries[m_index] : nullptr;
}

void DeckSlSphereWindowItem::onClick() {
  if (const DeckSlSphereWindow::Data* shown = entry()) m_window->equipSphere(shown);
}

// The in-deck mark is the edit mode's alone.
void DeckSlSphereWindowItem::setSphereIcon() {
  if (!m_sphere_icon) return;
  const DeckSlSphereWindow::Data* shown = entry();
  const bool has_row = shown && shown->sphr_csv_data;
  m_sphere_icon->object()->setActive(has_row);
  if (!has_row) return;
  m_sphere_icon->setData(shown->sphr_csv_data);
  m_sphere_icon->setVisibleCost(true);
  // The mark goes by the single sphere's id and not by its kind, so it follows each change of
  // slots.
  m_sphere_icon->setDeckSelectIconVisible(m_window->mp_mode() == DeckSlSphereWindow::MODE::EDIT &&
                                          shown->sphr_info &&
                                          m_window->isEquipSphereUniqid(shown->sphr_info->uniqid));
}

// One icon per row, made once; its touches give way to the row's.
void DeckSlSphereWindowItem::createSphereIcon() {
  // updateItem may run several times while the icon loads; the flag keeps it from asking for a
  // second one.
  if (m_is_create_icon) return;
  m_is_create_icon = true;
  UIMgr::create2DAsync(kSphereIconTemplate, m_sphere_icon_link,
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // Cleared before the check, so that after a failed load the next
                              // update of the row asks again.
                              m_is_create_icon = false;
                              const auto icon = UIMgr::componentOf<common::Sphere20_00>(
                                  made, kSphereIconTemplate);
                              if (!icon) return;
                              m_sphere_icon = icon;
                              m_sphere_icon->setEnableBoxCol(false);
                              // Reads the entry afresh, since the row may have been given another
                              // index while the icon was loading.
                              setSphereIcon();
                            }),
                       this);
}

void DeckSlSphereWindowItem::onDestroyed() {
  if (m_sphere_icon) destroy(m_sphere_icon->object());
  VariableListItem::onDestroyed();
}

bool BuddySkillListWindow::DoInitialize() {
  if (!CmnWindowBase::DoInitialize()) return false;
  Instance = this;
  blankGrp.lbl->set_text(StrTable::format(StrTable::DECK, 21, 10));
  return true;
}

void BuddySkillListWindow::DoDestroy() {
  // As with the card list, a newer window's claim is left standing.
  if (Instance.get() == this) Instance = nullptr;
  CmnWindowBase::DoDestroy();
}

void BuddySkillListWindow::SetMode(MODE mode) {
  m_mode = mode;
  titleLabel->set_text(StrTable::format(StrTable::DECK, 21, mode == MODE::BURST ? 5 : 4));
}

void BuddySkillListWindow::SetDeckBuddys(const BuddyInfos& buddys, DRAVEL_TYPE dravel_type) {
  m_dravel_type = dravel_type;
  // Empty places are dropped, so rows run without gaps. Index 0 is read as the leader in ability
  // mode, so the leader must come first in what is handed in.
  BuddyInfos shown;
  for (const auto& buddy : buddys)
    if (buddy) shown.push_back(buddy);
  blankGrp.obj->setActive(shown.empty());
  buddyInfos = std::move(shown);
}

Ptr<proto::BuddyInfo> BuddySkillListWindow::GetBuddyInfo(int32_t index) const {
  if (!buddyInfos || index < 0 || index >= std::ssize(*buddyInfos)) return nullptr;
  return (*buddyInfos)[index];
}

// The leader's skills, or every buddy. A leader without a master row leaves the list as it was.
void BuddySkillListWindow::DoOpen() {
  int32_t rows = 0;
  if (m_mode == MODE::ABILITY) {
    const auto leader = GetBuddyInfo(0);
    const auto table = BuddyDataContainer::Instance();
    const auto row = leader ? table->getBuddyCsvData(leader->buddyid) : nullptr;
    if (!row) return;
    // Counts the skills with an id: ids 5, 0, 8 give two rows. updateItem skips the zeros in the
    // same way, and the two must agree or a row would find no skill.
    for (const auto& skill : table->GetSkills(*row)) rows += skill.skillid != 0 ? 1 : 0;
  } else {
    if (!buddyInfos) return;
    rows = static_cast<int32_t>(std::ssize(*buddyInfos));
  }
  skillList->setItemCount(rows, true);
  skillList->updateItems();
  skillList->UpdateListItemLength();
  skillList->initScrollPos();
}

void BuddySkillListWindow::OnCloseButton() {
  // From here GetBuddyInfo gives null, so a row that is updated during the closing animation
  // declines to draw.
  buddyInfos.reset();
  Close();
}

// The icon arrives later; the row draws itself again then.
void BuddySkillListItem::onCreate() {
  VariableListItem::onCreate();
  defBaseImgScale = baseImg->object()->localScale();
  defBase1ImgScale = base1Img->object()->localScale();
  skillGrp.defClassIconPos = skillGrp.skillIcon->object()->localPosition();
  skillGrp.defExplanLblPos = skillGrp.explanLbl->object()->localPosition();
  parentList = getComponentInParents<common::VariableList>();
  // The same press control as in the card list; here too it passes presses on to the list so that
  // a drag scrolls.
  cardctrl->set_skill_list(parentList);
  buddyIcon = nullptr;
  makeRowIcon<common::BuddyIcon20_00>("Buddy/Buddy20_00", cardLinkObj, this,
                                      bind(this, [this](Ref<common::BuddyIcon20_00> icon) {
                                        buddyIcon = icon;
                                        // The list measures its rows again only if the row could
                                        // be drawn.
                                        if (updateItem()) parentList->UpdateListItemLength();
                                      }));
}

void BuddySkillListItem::onDestroyed() {
  if (buddyIcon) destroy(buddyIcon->object());
  VariableListItem::onDestroyed();
}

void BuddySkillListItem::notifyScroll() {
  VariableListItem::notifyScroll();
  cardctrl->notifyScroll();
}

bool BuddySkillListItem::updateItem() {
  const Ref<BuddySkillListWindow> window = BuddySkillListWindow::Instance;
  if (!buddyIcon || !window) return false;
  const bool ability = window->_mode() == BuddySkillListWindow::MODE::ABILITY;
  // The icon's template wraps it; its holder shows or hides the whole of it.
  cardLinkObj->setActive(!ability);
  skillGrp.skillIcon->object()->setActive(ability);
  // In ability mode every row reads the leader and the row's index picks a skill; in burst mode
  // the index picks the buddy.
  const auto buddy = window->GetBuddyInfo(ability ? 0 : m_index);
  const auto table = BuddyDataContainer::Instance();
  const auto row = buddy ? table->getBuddyCsvData(buddy->buddyid) : nullptr;
  if (!row) return false;
  const auto explain = [&](int32_t skill_id, int32_t lv) {
    const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id);
    return skill ? bridgeExplanation(skill, lv) : StrTable::format(StrTable::CARD_INFO, 0, 0);
  };
  Label& text = *skillGrp.explanLbl;
  if (!ability) {
    buddyIcon->setDataFromBuddyInfo(buddy);
    buddyIcon->SetVisibleLockIcon(false);
    // Burst mode shows the buddy's passive skill at its present level, and the lock mark is kept
    // off the icon.
    text.set_text(explain(row->GetPassiveSkillID(), buddy->lv));
    layOut();
    return true;
  }
  // The index counts the skills that the leader has, in their order.
  int32_t seen = -1;
  int32_t slot = -1;
  for (const auto& skill : table->GetSkills(*row)) {
    ++slot;
    // With skill ids 5, 0, 8, row 1 passes slot 0, skips slot 1 without counting it and stops at
    // slot 2. The slot is counted apart from the skills found, because the release check needs the
    // place in the table.
    if (skill.skillid == 0 || ++seen != m_index) continue;
    // A skill that only a later stage brings is not the buddy's yet, whatever its level.
    const bool released = row->GetSkillID(slot) != 0 && buddy->lv >= skill.release_lv;
    skillGrp.skillIcon->setImage(skill.skillicon_id);
    skillGrp.skillIcon->setColor(released ? kWhite : kUnreleasedSkillIconTint);
    // A skill not yet released shows its numbers at the level that releases it, in the off colour:
    // with release level 30 and a buddy at level 12 the text is that of level 30.
    text.set_text(explain(skill.skillid, released ? buddy->lv : skill.release_lv));
    text.set_color(released ? kBlack : offColor);
    layOut();
    return true;
  }
  return false;
}

// Past four lines each line adds its height, and the row grows about its middle.
void BuddySkillListItem::layOut() {
  // Must run after the text is set, since the height is taken from the processed lines. Both modes
  // end here, so a row reused from a long text returns to its designed height.
  const float height =
      fitSkillRow(*baseImg, defBaseImgScale, *base1Img, defBase1ImgScale,
                  *skillGrp.skillIcon->object(), skillGrp.defClassIconPos, *skillGrp.explanLbl,
                  skillGrp.defExplanLblPos, skillGrp.explanLblLineH);
  set_size({m_size.x, height});
  set_hit_size({m_hit_size.x, height});
}

}  // namespace ui::decksl
