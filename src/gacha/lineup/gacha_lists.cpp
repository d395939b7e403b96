/*
 * Fills the category tabs of the gacha screen and the group items of the chosen category, both
 * from the selector that the Gacha scene holds. A tab click hands the category's index to the
 * scene, and SetGachaCategory reads the selected category back from there, so the scene must have
 * made its choice first. A group item copies its group and gachas in updateItem; the timer and the
 * clicks then work from those copies. A draw press goes to the scene or, when the player picks
 * prizes, to a type or lineup window.
 */
#include "gacha/lineup/gacha_lists.h"

#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "gacha/draw/dravel_pickup_check_window.h"
#include "gacha/draw/gacha_checker.h"
#include "gacha/gacha.h"
#include "gacha/gacha_mgr.h"
#include "gacha/select/lineup_sl.h"
#include "home/banners/banner_cache.h"
#include "platform/web/web_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

using proto::GachaInfo;

namespace ui::gacha {

REGISTER_COMPONENT(GachaKindList);
REGISTER_COMPONENT(GachaKindListItem);
REGISTER_COMPONENT(GachaLineupList);
REGISTER_COMPONENT(GachaLineupListItem);

namespace {

constexpr int32_t kTimeTexts = 40;
constexpr int32_t kTimeLeftText = 0;
constexpr int32_t kEndedText = 1;
constexpr char kNoDeadline[] = "---";
constexpr char kBlankBanner[] = "05_Image_Assets/banner/Blank";
constexpr char kMarkClip[] = "Cmn_Scale_Loop_00";

Ref<Gacha> scene() { return Gacha::Instance(); }

void decideSound() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f); }

// A load begun for the item's former content could otherwise finish late and put an old picture
// over the new one. Without a file loader there is nothing to drop.
void dropPendingLoads(const Object* owner) {
  if (ServiceLocator<FileLoader>::getInstance()) fileLoader().removeCallback(owner);
}

}  // namespace

void GachaKindList::Initialize() {
  m_dynamic_list->setItemCount(scene()->gachaSelector.GetGachaCategoryNum());
  m_dynamic_list->setItemIndex(0, false);
  m_dynamic_list->updateItems();
}

bool GachaKindListItem::updateItem() {
  const GachaSelector::CategoryData* category = scene()->gachaSelector.GetCategoryData(m_index);
  if (!category) return true;
  dropPendingLoads(this);
  TextureMgr::loadGachaBtnAsync(
      category->category_info.pictid,
      bind(this, [this](Ptr<Texture> texture) { buttonTexture->set_texture(texture); }), this);
  return true;
}

void GachaKindListItem::notifyClick(bool is_click) {
  DynamicListItem::notifyClick(is_click);
  if (!is_click) return;
  scene()->SelectGachaCategory(m_index, 0);
  decideSound();
}

// The index is that of the group within the picker, not of the category. Without a selected
// category the list neither changes nor opens.
void GachaLineupList::SetGachaCategory(int32_t idx) {
  const GachaSelector::CategoryData* category = scene()->selectCategoryData();
  if (!category) return;
  m_dynamic_picker->setItemCount(static_cast<int32_t>(category->group_data_list.size()));
  m_dynamic_picker->setItemIndex(idx, false);
  m_dynamic_picker->updateItems();
  Open();
}

// The affordable number held between card_num and card_num_max. With 1 and 10, means for 7 give 7,
// for 25 give 10, and for none still give 1, so the result does not show that the player can pay.
// Equal bounds skip the calculation.
int32_t GachaLineupListItem::GetGachaNum(const GachaInfo& gacha) {
  if (gacha.card_num == gacha.card_num_max) return gacha.card_num;
  const int32_t n = GachaCalculator::PossibleExecutionNum(gacha);
  if (n > gacha.card_num_max) return gacha.card_num_max;
  return n >= gacha.card_num ? n : gacha.card_num;
}

bool GachaLineupListItem::updateItem() {
  dropPendingLoads(this);
  // Set before any early return: draw ignores a press while its gacha is empty, and onFrame leaves
  // the timer alone while isTimeOut is true.
  isTimeOut = true;
  gachaInfoLeft.reset();
  gachaInfoRight.reset();
  const GachaSelector::CategoryData* category = scene()->selectCategoryData();
  if (!category || m_index >= std::ssize(category->group_data_list)) return false;
  gachaGroupData = category->group_data_list.at(m_index);
  const std::vector<Ptr<GachaInfo>>& gachas = gachaGroupData->gacha_info_list;
  // The group's first gacha stands for the whole group: its banner, end time, web link and lineup
  // id. The group must therefore hold at least one.
  groupTopData = *gachas.front();
  showBanner(groupTopData->image_l_url);

  gachaInfoLeft = *gachas.front();
  if (gachas.size() == 1) {
    SetDispOneButton(*gachaInfoLeft, GetGachaNum(*gachaInfoLeft), false);
  } else {
    const bool is_dravel = scene()->gachaSelector.IsDravelGachaGroup(gachas.front()->groupid);
    gachaInfoRight = *gachas.at(1);
    if (is_dravel) {
      // A commander group can hold several gachas of one size, so the second entry may be no other
      // size. The search wants both card_num and card_num_max to differ from the first's.
      const auto other =
          std::find_if(gachas.begin() + 1, gachas.end(), [&](const Ptr<GachaInfo>& each) {
            return each->card_num != gachas.front()->card_num &&
                   each->card_num_max != gachas.front()->card_num_max;
          });
      // With no other size both sides are the same gacha, their numbers are equal, and one button
      // shows. Otherwise the smaller draw goes left: a first gacha of 10 and a found one of 1
      // change places.
      gachaInfoRight = other != gachas.end() ? **other : *gachas.front();
      if (gachaInfoRight->card_num < gachaInfoLeft->card_num)
        std::swap(gachaInfoLeft, gachaInfoRight);
    }
    const int32_t left = GetGachaNum(*gachaInfoLeft);
    const int32_t right = GetGachaNum(*gachaInfoRight);
    // Two buttons need a larger number on the right. A left gacha of 1 to 10 with means for 10
    // shows 10, the same as a fixed 10 on the right, so a single button remains.
    if (left < right) {
      SetDispTwoButton(*gachaInfoLeft, left, *gachaInfoRight, right, is_dravel);
    } else {
      SetDispOneButton(*gachaInfoLeft, left, is_dravel);
    }
  }
  lineupBtn->setActive(gachaInfoLeft->user_select_max == 0);
  // Comes after the buttons are set, because SetTimer hides both button groups again when the time
  // is already over.
  groupTopData->end_time != -1 ? SetTimer() : SetNoDeadline();
  return true;
}

void GachaLineupListItem::showBanner(const std::string& url) {
  // Off until a texture arrives, so that the former group's banner does not stand over this group.
  bannerTexture->set_enabled(false);
  const auto show = [this](Ptr<Texture> texture) {
    if (!texture) return;
    bannerTexture->set_enabled(true);
    bannerTexture->set_texture(texture);
  };
  // A failed banner load asks for the blank picture; if that fails too, show returns early and the
  // banner stays off.
  const auto fallBack = [this, show](Ptr<Texture> texture) {
    if (texture) return show(texture);
    TextureMgr::loadAsync(kBlankBanner, bind(this, show), this);
  };
  BannerCache::Instance()->LoadBannerTex(url, bind(this, fallBack));
}

void GachaLineupListItem::SetDispOneButton(const GachaInfo&, int32_t num, bool is_dravel) {
  buttonOneGroup->setActive(true);
  buttonTwoGroup->setActive(false);
  buttonCenterNum->updateNumber(num);
  buttonCenterDravlType->setActive(is_dravel);
  buttonRightDravlType->setActive(false);
  if (is_dravel) buttonCenterDravlTypeAnim->replay(kMarkClip);
}

void GachaLineupListItem::SetDispTwoButton(const GachaInfo&, int32_t left_num, const GachaInfo&,
                                           int32_t right_num, bool is_dravel) {
  buttonOneGroup->setActive(false);
  buttonTwoGroup->setActive(true);
  buttonLeftNum->updateNumber(left_num);
  buttonRightNum->updateNumber(right_num);
  buttonRightDravlType->setActive(is_dravel);
  buttonCenterDravlType->setActive(false);
  if (is_dravel) buttonRightDravlTypeAnim->replay(kMarkClip);
}

void GachaLineupListItem::SetTimer() {
  if (!ServiceLocator<GachaMgr>::getInstance()) return;
  std::string left;
  // Also sets updateTime, the moment from which onFrame calls here again, so the text is not
  // rebuilt on every frame. Once the time is over, isTimeOut stops those calls.
  isTimeOut = SVTime::Instance()->GetTimeLeft(groupTopData->end_time, updateTime, left);
  if (!isTimeOut) {
    infoLabel->set_text(StrTable::format(StrTable::GACHA, kTimeTexts, kTimeLeftText, left));
    return;
  }
  buttonOneGroup->setActive(false);
  buttonTwoGroup->setActive(false);
  infoLabel->set_text(StrTable::format(StrTable::GACHA, kTimeTexts, kEndedText));
}

void GachaLineupListItem::SetNoDeadline() {
  isTimeOut = false;
  infoLabel->set_text(StrTable::format(StrTable::GACHA, kTimeTexts, kTimeLeftText, kNoDeadline));
}

void GachaLineupListItem::onFrame() {
  if (!groupTopData || groupTopData->end_time == -1 || isTimeOut) return;
  if (updateTime <= SVTime::Instance()->GetNow()) SetTimer();
}

void GachaLineupListItem::draw(const std::optional<GachaInfo>& gacha) {
  if (!gachaGroupData || !gacha) return;
  if (gacha->user_select_max != 0) {
    openDravelSelectWindow(*gacha);
  } else {
    scene()->SelectGachaGroup(*gacha);
  }
  decideSound();
}

// A lone gacha without a commander type opens its lineup at once; otherwise a type comes first.
void GachaLineupListItem::openDravelSelectWindow(const GachaInfo& gacha) {
  const auto* group = scene()->gachaSelector.FindGachaInfoFromGroupID(gacha.groupid);
  if (!group || group->size() != 1 || gacha.dravel_type != GACHA_DRAVEL_SELECT_TYPE::NULL_) {
    // Copied because the gacha refers to the item's own data, which updateItem may replace before
    // the window has been made.
    const int32_t groupid = gacha.groupid;
    // An object without the window component is destroyed at once; a proper one lives until its
    // closing animation has ended.
    const auto made = [groupid](Ref<SceneObject> obj) {
      const auto window = obj ? obj->getComponent<ui::cmn::DravelPickupCheckWindow>() : nullptr;
      if (!window) return obj ? destroy(obj) : void();
      window->Open(groupid);
      window->endedCloseAnimationFunc += bind(window, [obj] { destroy(obj); });
    };
    UIMgr::create2DAsync("Gacha_DravelSelectWindow", Global::ANCHOR::C, Global::LAYER::N,
                         bind(this, made), this);
    return;
  }
  const Ref<LineupSl> lineup = LineupSl::Instance();
  if (!lineup || !lineup->getDravelTypeGachaInfo(gacha.dravel_type, gacha.groupid)) return;
  // The gacha is captured by value, and both instances are looked up again on the answer, since
  // either may have gone during the wait.
  ServiceLocator<GachaMgr>::Instance()->GachaSelectLineupShowSend(
      gacha.gachaid, bind(this, [gacha] {
        const Ref<LineupSl> shown = LineupSl::Instance();
        const Ref<LineupSelectWindow> window = LineupSelectWindow::Instance();
        if (shown && window && shown->InitializeGachaLineup()) window->open(gacha);
      }));
}

void GachaLineupListItem::OnClickLineup() {
  if (!gachaGroupData || !groupTopData) return;
  scene()->SelectGachaLineup(groupTopData->gachaid, *gachaGroupData);
  decideSound();
}

void GachaLineupListItem::onClickBanner() {
  if (gachaGroupData && groupTopData && !groupTopData->info_url.empty())
    webMgr().openWeb(groupTopData->info_url, true);
}

}  // namespace ui::gacha
