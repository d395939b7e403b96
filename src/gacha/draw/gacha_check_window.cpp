/*
 * Lays out the confirmation of a draw and hands the player's answer to whoever subscribed to its
 * events; no draw is sent from here. SetGachaInfos is the way in: the first record picks the
 * layout (chosen prizes, banner or text alone), GachaChecker says whether it can be paid for, and
 * one or two buttons are filled. A click on a button goes through m_window to those events. Banner
 * pictures and icon templates arrive later, so the layout count and isIconLoading decide what
 * their callbacks may do.
 */
#include "gacha/draw/gacha_check_window.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "gacha/gacha_mgr.h"
#include "gacha/gacha_text.h"
#include "gacha/select/lineup_sl.h"
#include "home/banners/banner_cache.h"
#include "platform/web/web_mgr.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/lazy_window.h"

using proto::GachaInfo;
using ErrorType = GachaChecker::ErrorType;

using ::gacha::gachaText;

namespace ui::gacha {

REGISTER_COMPONENT(IGachaCheckWindow);
REGISTER_COMPONENT(GachaCheckWindowBtn);
REGISTER_COMPONENT(GachaCheckWindowPayObj);
REGISTER_COMPONENT(GachaCheckWindowListItem);
REGISTER_COMPONENT(GachaCheckWindow);

namespace {

constexpr int32_t kPriceTexts = 0;
constexpr int32_t kItemPriceText = 2;
constexpr int32_t kDailyFirstPriceText = 3;
constexpr int32_t kCountText = 10;
constexpr int32_t kOneMoreText = 11;
constexpr int32_t kStepText = 12;
constexpr int32_t kShortageTexts = 23;
constexpr int32_t kFewBondsText = 0;
constexpr int32_t kFewTicketsText = 2;
constexpr int32_t kFewCrystalsText = 4;
constexpr int32_t kOddsTexts = 100;
constexpr char kBlankBanner[] = "05_Image_Assets/banner/Blank";
constexpr Vec3 kBannerInfoPos{0, 0, 0};
constexpr Vec3 kLabelOnlyInfoPos{0, 90, 0};

Ptr<const ItemCsvData> ticketRow(const GachaInfo& gacha) {
  return ItemDataContainer::Instance()->getItemCsvData(gacha.pay_typeid);
}

// Tells showPrize whether an icon can stay as it is. A reward field that changes the icon has to
// be in this key, or a row would keep showing the old prize.
bool sameReward(const proto::RewardInfo& a, const proto::RewardInfo& b) {
  const auto key = [](const proto::RewardInfo& r) {
    // The tuple holds references into a and b, which outlive the comparison, so nothing is copied.
    return std::tie(r.type, r.num, r.reward_typeid, r.card_lv, r.card_fame, r.card_love,
                    r.card_skill_lv);
  };
  return key(a) == key(b);
}

}  // namespace

void IGachaCheckWindow::SetActiveFilter(bool is_active) {
  if (filterObject) filterObject->setActive(is_active);
}

void IGachaCheckWindow::DoNotifyBack() {
  const Ref<ui::cardinfo::CardInfoWindow> card = ui::cardinfo::CardInfoWindow::getInstance();
  if (card && card->isOpen()) return card->close();
  CmnWindowBase::DoNotifyBack();
}

// The executor uses one window for draw after draw and adds its handlers with +=. Without this
// step the handlers of an earlier gacha would run along with the new ones.
void IGachaCheckWindow::ClearEvents() {
  OnExecGachaFunc = {};
  OnCloseButtonFunc = {};
  OnOpenUnitRatioFunc = {};
}

bool GachaCheckWindowBtn::initialize(const GachaInfo* gacha) {
  if (!gacha) return false;
  const GachaInfo& g = *gacha;
  // The button keeps its own copy, since the caller's records may be gone by the time of the
  // click.
  m_gacha_info = g;
  // Buttons are filled again for each gacha, so the comment and close mode of the last one are
  // undone first.
  m_label_comment->set_text("");
  setNormalBtn();
  if (g.is_daily_first) {
    m_label_num->set_text(gachaText(kPriceTexts, kOneMoreText));
    m_label_point->set_text(gachaText(kPriceTexts, kDailyFirstPriceText));
    return true;
  }
  // The count is brought between card_num and card_num_max. With card_num 1, card_num_max 10 and
  // price 5, holding 35 gives 7 draws for 35, and holding nothing still shows 1 draw for 5. A
  // fixed batch, such as 10 and 10, keeps the 1 that PossibleExecutionNum gives it, so its price
  // counts once.
  const int32_t n = GachaCalculator::PossibleExecutionNum(g);
  const int32_t count = n > g.card_num_max                                ? g.card_num_max
                        : n >= g.card_num || g.card_num == g.card_num_max ? n
                                                                          : g.card_num;
  // A step-up price shows its step in place of the count: with play_count 3 and
  // play_count_priority_price 1 the step is 3 - 1 + 1 = 3. When the two are equal the text of the
  // daily first draw is used.
  if (!g.is_stepup_price) {
    m_label_num->set_text(gachaText(kPriceTexts, kCountText, count));
  } else if (g.play_count == g.play_count_priority_price) {
    m_label_num->set_text(gachaText(kPriceTexts, kOneMoreText));
  } else {
    m_label_num->set_text(
        gachaText(kPriceTexts, kStepText, g.play_count - g.play_count_priority_price + 1));
  }
  // Widened before multiplying, so a high price times the count does not overflow 32 bits.
  const int64_t price = int64_t{g.price} * count;
  if (g.pay_type == PAY_TYPE::ITEM) {
    const auto row = ticketRow(g);
    m_label_point->set_text(row ? gachaText(kPriceTexts, kItemPriceText, row->name, price) : "");
  } else {
    // The entry is the number of the pay type less 2, which ties the order of these texts to the
    // values of PAY_TYPE. ITEM is handled above because its text also needs the ticket's name.
    m_label_point->set_text(gachaText(kPriceTexts, toInt(g.pay_type) - 2, price));
  }
  return true;
}

// Fills the button as for a playable gacha, then changes it for the shortage. The order matters,
// because the first step puts the button back in its normal mode. A null gacha returns before
// ticketRow reads it.
bool GachaCheckWindowBtn::initialize(const GachaInfo* gacha, ErrorType error) {
  if (!initialize(gacha)) return false;
  switch (error) {
    case ErrorType::FriendPoint:
      setCloseBtn();
      m_label_comment->set_text(gachaText(kShortageTexts, kFewBondsText));
      break;
    case ErrorType::Item:
      setCloseBtn();
      // Without a row for the ticket the comment stays blank, but the button is in close mode all
      // the same.
      if (const auto row = ticketRow(*gacha))
        m_label_comment->set_text(gachaText(kShortageTexts, kFewTicketsText, row->name));
      break;
    // The button still draws, and so leads to the notice of how to get crystals.
    case ErrorType::Crystal:
      m_label_comment->set_text(gachaText(kShortageTexts, kFewCrystalsText));
      break;
    default: break;
  }
  return true;
}

// onClick goes by the flag alone, so the flag and the two objects have to change together, here
// and in setCloseBtn.
void GachaCheckWindowBtn::setNormalBtn() {
  m_is_close = false;
  m_obj_gacha_btn->setActive(true);
  m_label_btn->setActive(false);
}

void GachaCheckWindowBtn::setCloseBtn() {
  m_is_close = true;
  m_label_btn->setActive(true);
  m_obj_gacha_btn->setActive(false);
}

void GachaCheckWindowBtn::onClick() {
  if (m_is_close) return m_window->RunCloseButtonEvent();
  if (m_gacha_info) m_window->RunExecGachaEvent(*m_gacha_info);
}

bool GachaCheckWindowPayObj::initialize(const GachaInfo* gacha) {
  m_one_group_obj->setActive(false);
  m_two_group_obj->setActive(false);
  if (!gacha) return false;
  // A SECURE_COIN gacha shows the free and the paid crystals apart, because the free ones do not
  // count towards its price in GachaChecker.
  const bool is_paid_only = gacha->pay_type == PAY_TYPE::SECURE_COIN;
  m_coin_group_obj->setActive(is_paid_only);
  m_one_group_obj->setActive(!is_paid_only);
  if (!is_paid_only) {
    setPayData(*gacha, m_one_pay_icon_tex, m_one_pay_num_label);
    return true;
  }
  const proto::UserInfo& user = *gameMgr().user_info();
  showPicture(m_coin_icon_left_tex, CrystalIconID);
  showPicture(m_coin_icon_right_tex, CrystalIconID);
  m_coin_num_left_label->set_text(std::to_string(user.coin_free));
  m_coin_num_right_label->set_text(std::to_string(user.coin));
  return true;
}

bool GachaCheckWindowPayObj::initialize(const GachaInfo* left, const GachaInfo* right) {
  // One currency needs one column, and a missing side leaves the other to be shown alone. COIN and
  // SECURE_COIN are different pay types: with 30 paid and 20 free crystals their columns read 50
  // and 30.
  if (!left || !right || left->pay_type == right->pay_type) return initialize(left ? left : right);
  m_one_group_obj->setActive(false);
  m_two_group_obj->setActive(true);
  m_coin_group_obj->setActive(false);
  setPayData(*left, m_two_pay_icon_left_tex, m_two_pay_num_left_label);
  setPayData(*right, m_two_pay_icon_right_tex, m_two_pay_num_right_label);
  return true;
}

void GachaCheckWindowPayObj::showPicture(Ref<common::ItemImage> icon, int32_t pict_id) {
  icon->initialize(1, 0);
  icon->setImageFromPictID(pict_id);
}

void GachaCheckWindowPayObj::setPayData(const GachaInfo& gacha, Ref<common::ItemImage> icon,
                                        Ref<Label> label) {
  // Stays 0 for a ticket without a row and for a pay type not listed here; the picture is still
  // set with it.
  int32_t pict_id = 0;
  switch (gacha.pay_type) {
    case PAY_TYPE::FP: pict_id = BondsPointIconID; break;
    case PAY_TYPE::COIN:
    case PAY_TYPE::SECURE_COIN: pict_id = CrystalIconID; break;
    case PAY_TYPE::ITEM:
      if (const auto row = ticketRow(gacha)) pict_id = row->pict_id;
      break;
    default: break;
  }
  showPicture(icon, pict_id);
  // The same figure that the draw count is worked out from, so the holdings and the count on the
  // button agree.
  label->set_text(std::to_string(GachaCalculator::GetPossessionNumFromPayType(gacha)));
}

// The two gift windows go with this window: each holder destroys the window that it made.
void GachaCheckWindow::onDestroyed() {
  // A gift fill that still waits for the icon templates would work on the list of a window that is
  // going away.
  callbackFinishReadRewardIcon = nullptr;
  IGachaCheckWindow::onDestroyed();
}

bool GachaCheckWindow::DoInitialize() {
  // The wall put up here is taken down in OnClosed, so the two have to stay a pair.
  preCloseCallback += [] { ScreenEffectMgr::Instance()->createWall(); };
  // A hidden reward icon of our own loads the templates that the gift list's icons are made from.
  const auto loaded = [this] {
    // Cleared before the waiting fill runs, so that later layouts fill their gift list at once.
    // The fill is taken out of its field and so runs once.
    isIconLoading = false;
    callbackFinishReadRewardIcon.take()();
  };
  common::RewardIcon::makeHidden(object(), bind(this, loaded), this);
  return true;
}

void GachaCheckWindow::OnClosed() { ScreenEffectMgr::Instance()->clearCreateWall(); }

// The window base closes the window after this.
void GachaCheckWindow::DoNotifyBack() {
  IGachaCheckWindow::DoNotifyBack();
  RunCloseButtonEvent();
}

void GachaCheckWindow::SetGachaInfos(const std::vector<GachaInfo>& gacha_infos) {
  // A picture asked for by an earlier gacha would land on this one.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
  // An empty list leaves the layout as it was.
  if (gacha_infos.empty()) return;
  // Raised before showBanner, which remembers the new number for its callback.
  ++m_layout_count;
  const GachaInfo& g = gacha_infos.front();
  // A choice of prizes goes before a banner, and a gacha with neither gets the text-only layout,
  // so exactly one group is active.
  const bool is_select = g.user_select_max != 0;
  const bool is_banner = !is_select && !g.image_s_url.empty();
  // Hidden until its own picture arrives, or the last gacha's banner would show in the meantime.
  inBannerDesc.m_banner_tex->set_enabled(false);
  selGachaGroup->setActive(is_select);
  inBannerGroup->setActive(is_banner);
  labelOnlyGroup->setActive(!is_select && !is_banner);
  // The select layout's heading is its own; the gacha's texts go to the hidden text-only block.
  currentDesc = is_banner ? inBannerDesc : labelOnlyDesc;
  if (is_select) {
    showChosenPrizes();
  } else if (is_banner) {
    info->set_localPosition(kBannerInfoPos);
    showBanner(g.image_s_url);
  } else {
    info->set_localPosition(kLabelOnlyInfoPos);
    giftObj->setActive(true);
    showGifts(g);
  }
  currentDesc.m_title_label->set_text(g.gacha_name);
  currentDesc.m_body_label->set_text(StrTable::convTag(g.buymsg));

  // The test is made on the first record alone. If it fails, that record gets the one button and
  // the others are not offered.
  const ErrorType e = GachaChecker::IsGachaPlayPossible(&g);
  if (e != ErrorType::None) {
    SetupErrorDisp(e, g);
  } else if (gacha_infos.size() == 1) {
    SetupSingleGachaInfoDisp(g);
  } else {
    // The first record with a card_num_max of 1 is the single draw, the first with more the
    // multiple one. If either is missing, the front record is shown alone.
    const auto single = std::ranges::find(gacha_infos, 1, &GachaInfo::card_num_max);
    const auto multi = std::ranges::find_if(
        gacha_infos, [](const GachaInfo& each) { return each.card_num_max > 1; });
    if (single == gacha_infos.end() || multi == gacha_infos.end()) {
      // The single draw stands alone when it is free and either record is a daily first, or when
      // the holdings and the plays left allow exactly one execution of the multiple: 9 held at a
      // price of 5 gives 9 / 5 = 1.
      SetupSingleGachaInfoDisp(g);
    } else if (((single->is_daily_first || multi->is_daily_first) && single->price == 0) ||
               GachaCalculator::NoLimitPossibleExecutionNum(*multi) == 1) {
      SetupSingleGachaInfoDisp(*single);
    } else {
      SetupMultiGachaInfoDisp(*single, *multi);
    }
  }
  showOddsButton(g);
}

void GachaCheckWindow::showBanner(const std::string& url) {
  const auto show = [this](Ptr<Texture> texture) {
    // If the blank picture cannot be had either, the banner stays disabled.
    if (!texture) return;
    currentDesc.m_banner_tex->set_texture(texture);
    currentDesc.m_banner_tex->set_enabled(true);
  };
  // The banner of a gacha shown before may come after this one's layout: it is not shown.
  const auto arrived = [this, show, layout = m_layout_count](Ptr<Texture> texture) {
    // A picture asked for by layout 4 that arrives during layout 5 is dropped here.
    if (layout != m_layout_count) return;
    if (texture) return show(texture);
    TextureMgr::loadAsync(kBlankBanner, bind(this, show), this);
  };
  BannerCache::Instance()->LoadBannerTex(url, bind(this, arrived));
}

void GachaCheckWindow::showGifts(const GachaInfo& g) {
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::getInstance();
  if (!gachas) return giftObj->setActive(false);
  // The gifts are kept in the manager, so those of the gacha shown before are cleared even when
  // this one has none.
  gachas->ClearGachaGift();
  if (!g.gifts.empty()) gachas->InitGachaGift(g);
  // The first row of gifts sets the number of items, and the list gets a column for each.
  const auto count = gachas->listGachaGift.empty()
                         ? 0
                         : static_cast<int32_t>(gachas->listGachaGift.front().size());
  giftObj->setActive(count > 0);
  if (count == 0) return;
  const Action fill = bind(this, [this, count] {
    giftList->setItemCount(count, count, true);
    giftList->setItemIndex(0, false);
    giftList->updateItems();
  });
  // A later gacha's fill replaces the waiting one, so the gifts are laid out once, with the last
  // count stored.
  if (isIconLoading) {
    callbackFinishReadRewardIcon = fill;
  } else {
    fill();
  }
}

void GachaCheckWindow::showChosenPrizes() {
  // One row, a column for each prize.
  const auto count = static_cast<int32_t>(LineupSl::_select_lineup().size());
  lineup_list->setItemCount(count, count, true);
  lineup_list->setItemIndex(0, false);
  lineup_list->updateItems();
}

void GachaCheckWindow::OpenItemInfoWindow(const proto::RewardInfo& info, Action callback) {
  windowItemInfo.use(
      [info, callback](Ref<GachaLineupItemInfoWindow> window) { window->open(info, callback); });
}

void GachaCheckWindow::OpenRandomGiftWindow(const proto::RewardInfo& info, Action callback) {
  windowRandomGift.use([info, callback](Ref<GachaRandomGiftWindow> window) {
    window->OpenWindow(info.num, callback);
  });
}

void GachaCheckWindow::DoClose() {
  giftList->disablePressFlag();
  IGachaCheckWindow::DoClose();
}

void GachaCheckWindow::showOddsButton(const GachaInfo& g) {
  gachaOddBtn->setActive(g.is_odds_view != 0);
  std::string caption = gachaText(kOddsTexts, 0);
  // A step-up gacha gets a line with its step above the usual caption: entry 1 with the step
  // count, or entry 2 on the last step.
  if (g.stepup_count >= 1)
    caption = gachaText(kOddsTexts, g.is_last_step == 1 ? 2 : 1, g.stepup_count) + "\n" + caption;
  gachaOddBtnLbl->set_text(caption);
}

void GachaCheckWindow::SetupErrorDisp(ErrorType e, const GachaInfo& g) {
  topDispGachaInfo = g;
  SetButtonType(ButtonType::OneButton);
  payObj->initialize(&g);
  centerButton->initialize(&g, e);
}

void GachaCheckWindow::SetupSingleGachaInfoDisp(const GachaInfo& g) {
  topDispGachaInfo = g;
  SetButtonType(ButtonType::OneButton);
  payObj->initialize(&g);
  centerButton->initialize(&g);
}

void GachaCheckWindow::SetupMultiGachaInfoDisp(const GachaInfo& left, const GachaInfo& right) {
  // The odds button and the banner act on the left, single draw.
  topDispGachaInfo = left;
  SetButtonType(ButtonType::TwoButton);
  payObj->initialize(&left, &right);
  leftButton->initialize(&left);
  rightButton->initialize(&right);
}

// Just the groups are switched; buttons in the hidden group keep the record they were last given.
void GachaCheckWindow::SetButtonType(ButtonType type) {
  oneButtonGroup->setActive(type == ButtonType::OneButton);
  twoButtonGroup->setActive(type == ButtonType::TwoButton);
}

void GachaCheckWindow::OnOpenUnitRatioWindow() {
  if (topDispGachaInfo) RunOpenUnitRatioEvent(*topDispGachaInfo);
}

void GachaCheckWindow::OnBanner() {
  if (topDispGachaInfo && !topDispGachaInfo->info_url.empty())
    webMgr().openWeb(topDispGachaInfo->info_url, true);
}

void GachaCheckWindowListItem::onCreate() {
  if (LineupSl::Instance()) DynamicListItem::onCreate();
}

bool GachaCheckWindowListItem::updateItem() {
  setCardIcon();
  return true;
}

void GachaCheckWindowListItem::setCardIcon() {
  const LineupSl::Lineup& chosen = LineupSl::_select_lineup();
  // A row outside the current choice leaves its icon as it is.
  if (m_index < 0 || m_index >= std::ssize(chosen)) return;
  showPrize(chosen[m_index].prize);
}

void GachaCheckWindowListItem::showPrize(const proto::RewardInfo& prize) {
  m_reward_icon->object()->setActive(true);
  const std::optional<proto::RewardInfo>& shown = m_reward_icon->reward_info();
  // Updating a row that holds the same prize does not set its icon again. The icon is made active
  // before this test, so a hidden one comes back either way.
  if (shown && sameReward(*shown, prize)) return;
  m_reward_icon->SetCardIconViewMode(common::IconViewMode::Rarity);
  m_reward_icon->setReward(prize, false, false);
}

}  // namespace ui::gacha
