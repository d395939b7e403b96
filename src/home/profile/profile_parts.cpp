#include "home/profile/profile_parts.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "home/honors/honor_deck.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

REGISTER_COMPONENT(profile::Profile_Info);
REGISTER_COMPONENT(profile::Profile_Status);
REGISTER_COMPONENT(Profile_Image);

namespace profile {
namespace {

// The texts of the commander jobs: (DRAVEL, 0, job).
constexpr int32_t kJobTexts = 0;
// A picture of this size shows best; the smaller one stands in where the catalog lacks it.
constexpr int32_t kLargePicture = 60;
constexpr int32_t kSmallPicture = 10;
// The face sprite's name ends in the type's two digits and "_00".
constexpr size_t kFaceSuffix = 5;

}  // namespace

void Profile_Info::onCreate() {
  OZMComponent::onCreate();
  m_exp_bar->object()->setActive(false);
}

void Profile_Info::Setup(USER open_user, const proto::UserProfileInfo& info) {
  const bool is_player = open_user == USER::Player;
  SetActiveExpGroup(is_player);
  if (is_player) {
    if (const Ptr<proto::UserInfo>& user = gameMgr().user_info()) {
      SetExp(user->now_lv_exp, user->now_lv_exp + user->next_lv_exp);
      SetNextExp(user->next_lv_exp);
      if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->status()->SetParam(user);
    }
  }
  SetHonor(honor::HonorDefs::getHonorDeckName(info.deck_honorids));
  SetName(info.name);
  SetLvNum(info.lv);
  SetComment(info.comment);
}

void Profile_Info::SetHonor(const std::string& honor_name) {
  m_honor_grp_obj->setActive(!honor_name.empty());
  if (!honor_name.empty()) m_honor_label->set_text(honor_name);
}

void Profile_Info::SetLvNum(int32_t num) { m_lv_label->set_text(std::to_string(num)); }

void Profile_Info::SetExp(int32_t now, int32_t max) {
  m_exp_bar->object()->setActive(true);
  if (!m_exp_bar->initialized()) m_exp_bar->initialize();
  if (!m_exp_bar->initialized()) return;
  m_exp_bar->setRange(0, 1);
  m_exp_bar->setValue(max == 0 ? 1.0 : static_cast<float>(now) / static_cast<float>(max));
}

void Profile_Info::SetNextExp(int32_t exp) { m_next_exp_num->set_text(std::to_string(exp)); }

void Profile_Info::UpdateHonor() { SetHonor(honor::HonorDefs::getSelfHonorDeckName()); }

void Profile_Status::PROFILE_STATUS::Set(bool, DRAVEL_TYPE dravelType, int32_t num) {
  SetActive(true);
  std::string name = dravelFace->spriteName();
  name.resize(name.size() > kFaceSuffix ? name.size() - kFaceSuffix : 0);
  dravelFace->set_spriteName(fmt::format("{0}{1:02}_00", name, toInt(dravelType)));
  famelabel->set_text(std::to_string(num));
}

void Profile_Status::PROFILE_STATUS::SetActive(bool isActive) {
  statusBase->setActive(isActive);
  dravelFace->object()->setActive(isActive);
  famelabel->object()->setActive(isActive);
}

void Profile_Status::Setup(USER, const proto::UserProfileInfo& info) {
  const proto::UserProfileDeckInfo& deck = info.deck;
  SetStatus(deck.is_burst >= 1, deck.dravel_type, deck.leader_card_fame);
  SetJob(deck.job_type);
  SetHpNum(info.hp);
  SetAtkNum(info.atkp);
  SetIntNum(info.intp);
  SetMndNum(info.mndp);
  SetRank(deck.deck_rank);
  SetPvPPoint(info.pvp_point);
}

void Profile_Status::SetStatus(bool is_burst, DRAVEL_TYPE dravelType, int32_t num) {
  (is_burst ? status : status_T).SetActive(false);
  (is_burst ? status_T : status).Set(is_burst, dravelType, num);
}

void Profile_Status::SetJob(JOB_TYPE job) {
  m_job_label->set_text(StrTable::format(StrTable::DRAVEL, kJobTexts, toInt(job)));
}

void Profile_Status::SetPvPPoint(int32_t pvp_point) {
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  if (!table) return;
  if (const auto row = table->getRankDataByTotalPoint(pvp_point))
    m_pvp_rank_label->set_text(std::to_string(row->rank));
}

}  // namespace profile

void Profile_Image::onCreate() {
  UI_InOutObject::onCreate();
  const auto adopt_picture = [this](Ref<SceneObject> made) {
    m_image = made ? made->getComponentInChildren<ui::common::PictImage>() : nullptr;
    if (!m_image) return;
    m_image->notifyLoadStart += bind(this, &Profile_Image::onLoadStart);
    m_image->notifyLoadEnd += bind(this, &Profile_Image::onLoadEnd);
    SetImageImpl(m_image_pictid);
  };
  UIMgr::create2DAsync("Card/Card60_00", m_imagelink, bind(this, adopt_picture), this);
  const auto adopt_spinner = [this](Ref<SceneObject> made) {
    m_load = made;
    if (m_load) m_load->setActive(m_load_active);
  };
  UIMgr::create2DAsync("Loading_Load02", m_loadlink, bind(this, adopt_spinner), this);
}

void Profile_Image::onDestroyed() {
  if (m_image) destroy(m_image->object());
  if (m_load) destroy(m_load);
  UI_InOutObject::onDestroyed();
}

void Profile_Image::SetImage(int32_t pict_id) {
  m_image_pictid = pict_id;
  SetImageImpl(pict_id);
}

void Profile_Image::SetImageImpl(int32_t pictID) {
  if (pictID == -1 || !m_image) return;
  const bool has_large = !ServiceLocator<FileLoader>::getInstance() ||
                         fileLoader().isExistFile(ui::common::PictImage::getLoadIconPath(
                             pictID, profile::kLargePicture));
  const int32_t size = has_large ? profile::kLargePicture : profile::kSmallPicture;
  m_image->object()->setParent(has_large ? m_imagelink : m_imagelink_chr10, Keep::Local);
  m_image->setImage(pictID, size, false);
}

void Profile_Image::onLoadStart() {
  m_load_active = true;
  if (m_load) m_load->setActive(true);
}

void Profile_Image::onLoadEnd() {
  m_load_active = false;
  if (m_load) m_load->setActive(false);
}
