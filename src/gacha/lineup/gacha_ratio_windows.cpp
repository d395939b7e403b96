/*
 * Shows the odds of a gacha: a message window with a button per lineup, and a ratio window that
 * lists one lineup's prizes. Both read the odds reply and the selected gacha from GachaMgr, and
 * without either of them they fill in nothing. A button's index is the lineup's place in the
 * reply, so buttons must be added in that order. The message window closes before the ratio window
 * opens and returns through that window's close_callback. The rows read a static copy of the
 * lineup, which has to be set before the list updates.
 */
#include "gacha/lineup/gacha_ratio_windows.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/input/relays.h"
#include "gacha/gacha_mgr.h"
#include "gacha/gacha_text.h"
#include "gacha/lineup/reward_names.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

using proto::GachaInfo;
using proto::GachaLineupOddsInfo;

using ::gacha::gachaText;

namespace ui::gacha {

REGISTER_COMPONENT(GachaUnitRatioWindow);
REGISTER_COMPONENT(GachaUnitRatioListItem);
REGISTER_COMPONENT(GachaUnitRatioWindow02);
REGISTER_COMPONENT(GachaUnitRatioMessageBtn);
REGISTER_COMPONENT(GachaUnitRatioMessageList);

namespace {

constexpr int32_t kTitleTexts = 100;
constexpr int32_t kMessageTexts = 110;
constexpr int32_t kSummaryTexts = 120;
constexpr int32_t kCardRarityTexts = 130;
constexpr int32_t kSphereRarityTexts = 140;
constexpr int32_t kBuddyTexts = 150;
// The size of a tally indexed by rarity. Slot 0 stays unused, so rarities 1 to 10 are counted.
constexpr int32_t kRarities = 11;
constexpr int32_t kMarkSize = 20;
// Odds are whole numbers, 100000 to the percent: 1234567 prints as 12.34567%, and the five
// decimals of a row reach down to a single unit.
constexpr float kOddsPerPercent = 100000;
constexpr std::string_view kBuddyEmblem = "Buddy_Emblem_01";

Ref<GachaMgr> gachaMgr() { return ServiceLocator<GachaMgr>::getInstance(); }

std::string titleOf(const GachaInfo& info) {
  std::string prefix;
  if (info.stepup_count >= 1)
    prefix = gachaText(kTitleTexts, info.is_last_step == 1 ? 2 : 1, info.stepup_count);
  return prefix + gachaText(kTitleTexts, 0);
}

// The server's message, or else one made of the gacha's name and steps.
std::string messageOf(const proto::GachaOddsShowReceiveData& odds, const GachaInfo& info,
                      bool lists_lineups) {
  // Tested after the tags are converted, so a message that converts to nothing also gets the made
  // text.
  std::string text = StrTable::convTag(odds.odds_msg);
  if (!text.empty()) return text;
  text = gachaText(kMessageTexts, 0, info.gacha_name);
  // Only the message window asks for the lineups; the ratio window already shows a single one.
  if (lists_lineups) {
    for (const GachaLineupOddsInfo& lineup : odds.lineup_infos)
      text += gachaText(kMessageTexts, 2, lineup.lineup_name, lineup.select_num);
  }
  if (info.stepup_count > 0) {
    text += gachaText(kMessageTexts, info.is_last_step == 1 ? 4 : 3, info.stepup_count);
    text += gachaText(kMessageTexts, 5);
  }
  return text + gachaText(kMessageTexts, 1) + gachaText(kMessageTexts, 6, info.gacha_name);
}

// Spheres have three grades of their own.
std::string sphereRarityText(int32_t rarity) {
  // Rarity 6 takes text 3 and rarity 3 takes text 2; any other value falls to text 1.
  return gachaText(kSphereRarityTexts, rarity == 6 ? 3 : rarity == 3 ? 2 : 1);
}

// As a single-precision number: a whole percentage shows no decimal.
std::string percentOf(int64_t odds) {
  return gachaText(kSummaryTexts, 0, static_cast<float>(GachaUnitRatioWindow::getRarityOdd(odds)));
}

using Tally = std::optional<std::array<int64_t, kRarities>>;

// Runs from the highest rarity down and leaves out those without odds. The tally is read
// unchecked, so callers must first see that it holds a value.
std::string tallyText(const Tally& tally, const auto& label) {
  std::string text;
  for (int32_t r = kRarities - 1; r >= 1; --r) {
    if ((*tally)[r] > 0) text += label(r) + percentOf((*tally)[r]);
  }
  return text;
}

}  // namespace

std::string GachaUnitRatioWindow::rarityRatioText(const GachaLineupOddsInfo& lineup) {
  // A tally stays empty until a prize of its kind turns up. That tells a kind that is absent,
  // which gets no heading, from one that is present.
  Tally cards, spheres, buddys;
  for (const proto::GachaPrizeOddsInfo& prize : lineup.prize_list) {
    using enum REWARD_TYPE;
    const REWARD_TYPE type = prize.prize.type;
    Tally& tally = type == CARD || type == CARD_STACK ? cards
                   : type == SPHR                     ? spheres
                   : type == BUDDY                    ? buddys
                                                      : cards;
    // The last choice above only gives the reference something to bind to. Other prizes must leave
    // here, before the tally is created, or they would bring up a heading for cards.
    if (type != CARD && type != CARD_STACK && type != SPHR && type != BUDDY) continue;
    if (!tally) tally.emplace().fill(0);
    const int32_t rarity = toInt(::gacha::rewardRarity(prize.prize));
    // Guards the array's bounds; a prize of another rarity adds nothing. Two cards of rarity 5
    // with odds 300000 and 200000 make 500000 in slot 5.
    if (rarity > 0 && rarity < kRarities) (*tally)[rarity] += prize.odds;
  }
  std::string text;
  if (cards) {
    text += gachaText(kSummaryTexts, 1) +
            tallyText(cards, [](int32_t r) { return gachaText(kCardRarityTexts, r); });
  }
  if (buddys) {
    if (cards) text += "\n";
    text += gachaText(kSummaryTexts, 3) +
            tallyText(buddys, [](int32_t) { return gachaText(kBuddyTexts, 1); });
  }
  if (spheres) {
    if (cards && !buddys) text += "\n";
    text += gachaText(kSummaryTexts, 2) + tallyText(spheres, [](int32_t r) {
              return r == 6 || r == 3 || r == 1 ? sphereRarityText(r) : std::string();
            });
  }
  return text;
}

// Missing data or an index outside the reply's lineups leaves the window as it was, unopened.
void GachaUnitRatioWindow::open(int32_t lineup_idx) {
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!gachas || !gachas->gachaOddData || !gachas->selectGachaInfo) return;
  const auto& lineups = gachas->gachaOddData->lineup_infos;
  if (lineup_idx < 0 || std::ssize(lineups) <= lineup_idx) return;
  // The window keeps its own copy, so the rows do not depend on the manager holding on to the
  // reply.
  m_odd_info = lineups.at(lineup_idx);
  m_window_title_lbl->set_text(titleOf(*gachas->selectGachaInfo));
  if (m_lbl_clip)
    m_lbl_clip->setText(messageOf(*gachas->gachaOddData, *gachas->selectGachaInfo, false));
  setRarityRatioLabel();
  object()->setActive(true);
  Open();
}

Routine GachaUnitRatioWindow::SetUnitRatioList() {
  // Waits for the list to be active in the scene before filling it.
  co_await until([this] { return m_unit_ratio_list->object()->activeInHierarchy(); });
  // Must come before the count and the update, because the rows read their prizes from here in
  // updateItem.
  GachaUnitRatioListItem::lineupOddsInfo = m_odd_info;
  m_unit_ratio_list->setItemCount(static_cast<int32_t>(m_odd_info.prize_list.size()));
  m_unit_ratio_list->setItemIndex(0, false);
  m_unit_ratio_list->updateItems();
}

void GachaUnitRatioWindow::OnCloseButton() {
  Close();
  // The callback is taken out before it is called, so a handler runs for one closing only and
  // handlers do not pile up over repeated openings.
  close_callback.take()();
}

// Shared by all rows, so only one lineup can be listed at a time.
proto::GachaLineupOddsInfo GachaUnitRatioListItem::lineupOddsInfo;

bool GachaUnitRatioListItem::updateItem() {
  const auto& prizes = lineupOddsInfo.prize_list;
  // The list never shows a row past the last prize.
  if (m_index < 0 || m_index >= std::ssize(prizes)) return false;
  const proto::GachaPrizeOddsInfo& prize = prizes.at(m_index);
  using enum REWARD_TYPE;
  const REWARD_TYPE type = prize.prize.type;
  const int32_t id = prize.prize.reward_typeid;
  if (type == CARD || type == CARD_STACK) {
    const auto row = CardDataContainer::Instance()->getCardCsvData(id);
    if (!row) return true;
    showCard(prize, *row);
  } else if (type == SPHR) {
    const auto row = SphrContainer::Instance()->getData(id);
    if (!row) return true;
    showOther(row->name, sphereRarityText(row->rarity));
    if (const auto skill = findSkill(row->skill_id))
      m_element_icon->set_spriteName(TextureMgr::getSphrEmblemIconName(skill->attr));
  } else if (type == BUDDY) {
    const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(id);
    if (!row) return true;
    showOther(row->name, gachaText(kBuddyTexts, 1));
    m_element_icon->set_spriteName(kBuddyEmblem);
  } else {
    return true;
  }
  // The mark is for prizes that are not new to the player.
  m_get_icon->object()->setActive(prize.is_new != 1);
  m_ratio_lbl->set_text(fmt::format("{:.5f}%", static_cast<float>(prize.odds) / kOddsPerPercent));
  return true;
}

// Switches on again what showOther switches off, since the same row may have shown a sphere or a
// buddy before.
void GachaUnitRatioListItem::showCard(const proto::GachaPrizeOddsInfo& prize,
                                      const CardCsvData& row) {
  m_unit_name->set_text(row.name);
  if (const auto skill = findSkill(row.GetNormalSkillID()))
    m_element_icon->set_spriteName(TextureMgr::getEmblemIconName(skill->attr, kMarkSize));
  m_job_icon->set_enabled(true);
  m_job_icon->set_spriteName(TextureMgr::getSkillDravelIconName(row.GetDravelType(), kMarkSize));
  // A rarity below 1 is shown with the text of rarity 1.
  m_rarity_lbl->set_text(gachaText(kCardRarityTexts, std::max(row.rarity, 1)));
  m_fame_lbl->set_enabled(true);
  m_fame_icon->setActive(true);
  m_fame_lbl->set_text(std::to_string(prize.prize.card_fame));
  m_love_lbl->set_enabled(true);
  m_love_lbl->set_text(fmt::format("{}%", prize.prize.card_love));
}

// A sphere or a buddy: neither a commander, nor fame or love.
void GachaUnitRatioListItem::showOther(const std::string& name, const std::string& rarity) {
  // The element icon is left to the caller, which has the sphere's skill or the buddy emblem at
  // hand.
  m_unit_name->set_text(name);
  m_job_icon->set_enabled(false);
  m_rarity_lbl->set_text(rarity);
  m_fame_lbl->set_enabled(false);
  m_fame_icon->setActive(false);
  m_love_lbl->set_enabled(false);
}

// Returns before the texts are there: the routine fills them once the list is active.
void GachaUnitRatioWindow02::setMessage() { startRoutine(OnSetMessage()); }

Routine GachaUnitRatioWindow02::OnSetMessage() {
  co_await until([this] { return message_list->object()->activeInHierarchy(); });
  // Looked up after the wait, as the manager or its data may have changed meanwhile.
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!gachas || !gachas->gachaOddData || !gachas->selectGachaInfo) co_return;
  const auto& odds = *gachas->gachaOddData;
  m_window_title_lbl->set_text(titleOf(*gachas->selectGachaInfo));
  // Also restarts the numbering: addButton takes the index from the count of buttons, which must
  // begin at 0 to match the reply's lineups.
  message_list->clearMessage();
  message_list->setMessage(messageOf(odds, *gachas->selectGachaInfo, true));
  for (const GachaLineupOddsInfo& lineup : odds.lineup_infos)
    message_list->addButton(lineup.lineup_name,
                            bind(this, &GachaUnitRatioWindow02::onOpenRatioWindow));
  // Only after the last button, because this places all of them and measures the content.
  message_list->updateMessageItem();
}

void GachaUnitRatioWindow02::onOpenRatioWindow(int32_t index) {
  Close();
  unitRatioWindow.use(bind(this, [this, index](Ref<GachaUnitRatioWindow> window) {
    window->open(index);
    // Added anew for each opening, since closing the ratio window uses the callback up.
    window->close_callback += bind(this, [this] {
      object()->setActive(true);
      Open();
    });
  }));
}

void GachaUnitRatioWindow02::OnCloseButton() {
  Close();
  close_callback.take()();
}

// The copies of the template button carry its relays already; each is aimed at its own button.
void GachaUnitRatioMessageBtn::onCreate() {
  OZMComponent::onCreate();
  // Kept from before any name has shrunk the label; setBtnName starts from this scale for each
  // name.
  defaultScale = m_btn_name->object()->localScale();
  using Trigger = ButtonMessage::Trigger;
  constexpr std::pair<Trigger, std::string_view> kRelays[] = {
      {Trigger::OnClick, "onClick"},       {Trigger::OnMouseOver, "onMouseOver"},
      {Trigger::OnMouseOut, "onMouseOut"}, {Trigger::OnPress, "onPress"},
      {Trigger::OnRelease, "onRelease"},   {Trigger::OnDoubleClick, "onDoubleClick"}};
  const auto relays = m_btn_obj->getComponents<ButtonMessage>();
  for (const auto& [trigger, handler] : kRelays) {
    // A relay counts as the same when both trigger and handler name agree. Aiming it anew, and
    // adding one only where none is found, keeps an event from being handled twice.
    const auto made = std::ranges::find_if(relays, [&](const Ref<ButtonMessage>& relay) {
      return relay->trigger == trigger && relay->functionName == handler;
    });
    if (made == relays.end()) {
      ButtonMessage::add(m_btn_obj, trigger, object(), handler);
    } else {
      (*made)->target = object();
    }
  }
}

// A label's scale is its font size, and the name is measured with the font alone, in the font's
// own units: the label's printed width is in its parent's units, its scale times that. A name
// wider than the size shrinks evenly until it prints the square of the size wide, which is the
// room that the button's font size leaves for it.
void GachaUnitRatioMessageBtn::setBtnName(const std::string& name) {
  m_btn_name->set_text(name);
  const Ref<SceneObject> label = m_btn_name->object();
  // Undoes the shrinking of an earlier name before the new one is measured.
  label->set_localScale(defaultScale);
  if (defaultScale.x <= 0) return;
  // With a scale of 20 and a printed width of 500, the width is 25 font units, more than 20. The
  // scale becomes 20 * 20 / 25 = 16, and the name prints 25 * 16 = 400 wide, the square of 20. The
  // check above keeps a zero scale out of these divisions.
  const float width = m_btn_name->printedWidthOf(name) / defaultScale.x;
  if (width <= defaultScale.x) return;
  label->set_localScale({defaultScale.x * defaultScale.x / width,
                         defaultScale.y * defaultScale.x / width, defaultScale.z});
}

void GachaUnitRatioMessageBtn::onClick() {
  // The button receives the pointer events in the list's place, so this and the handlers below
  // pass them on; the list would otherwise miss a press that begins on a button.
  if (m_parent_list) m_parent_list->onClick();
  click_callback(index);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

void GachaUnitRatioMessageBtn::onMouseOver() {
  if (m_parent_list) m_parent_list->onMouseOver();
}

void GachaUnitRatioMessageBtn::onMouseOut() {
  if (m_parent_list) m_parent_list->onMouseOut();
}

void GachaUnitRatioMessageBtn::onPress() {
  if (m_parent_list) m_parent_list->onPress();
}

void GachaUnitRatioMessageBtn::onRelease() {
  if (m_parent_list) m_parent_list->onRelease();
}

void GachaUnitRatioMessageBtn::onDoubleClick() {
  if (m_parent_list) m_parent_list->onDoubleClick();
}

void GachaUnitRatioMessageList::onCreate() {
  CtrlClip::onCreate();
  // The template is only there to be copied; addButton switches each copy on.
  m_base_btn->object()->setActive(false);
}

void GachaUnitRatioMessageList::clearMessage() {
  // Destroys the copies alone. The template is not in this list and stays for the next buttons.
  for (const Ref<GachaUnitRatioMessageBtn>& button : m_btn_list) destroy(button->object());
  m_btn_list.clear();
  m_message_lbl->set_text("");
}

void GachaUnitRatioMessageList::addButton(const std::string& name,
                                          Callback<void(int32_t)> callback) {
  const Ref<SceneObject> copy = instantiate(m_base_btn->object(), m_clip_item->object());
  copy->setActive(true);
  const Ref<GachaUnitRatioMessageBtn> button = copy->getComponent<GachaUnitRatioMessageBtn>();
  // Read before the button joins the list, so the first gets 0. The click callback receives this
  // number.
  button->index = static_cast<int32_t>(m_btn_list.size());
  button->set_parent_list(this);
  button->setBtnName(name);
  button->click_callback += std::move(callback);
  m_btn_list.push_back(button);
}

void GachaUnitRatioMessageList::updateMessageItem() {
  // The length has to be current before the target is set.
  calcLength();
  setTarget({}, true, false);
}

// The buttons stand below the text, one under the other, and the content is as tall as they reach.
void GachaUnitRatioMessageList::calcLength() {
  // Without a label or a template to measure from, the base's own calculation has to do.
  if (!m_message_lbl || !m_base_btn) return CtrlClip::calcLength();
  // An empty label still takes one line. With the label at 0, 3 lines of 24 and a top offset of
  // 10, the first button stands at -82; with a height of 40 and a gap of 10 the second is at -132,
  // and y ends at -182.
  const int32_t lines = std::max(m_message_lbl->lineCount(), 1);
  float y = m_message_lbl->object()->localPosition().y - float(lines * m_line_h) -
            float(m_btn_top_offset);
  const float x = m_base_btn->object()->localPosition().x;
  for (const Ref<GachaUnitRatioMessageBtn>& button : m_btn_list) {
    button->object()->set_localPosition({x, y, -5});
    y -= float(m_button_h + m_offset_y);
  }
  // Positions run downwards into the negative, so the height is the absolute value, 182 in that
  // example. It is set before the base calculates, so that the base finds the new size.
  m_clip_item->set_size({m_clip_item->size().x, std::abs(y)});
  CtrlClip::calcLength();
}

}  // namespace ui::gacha
