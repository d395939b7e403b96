/*
 * Fills a profile's labels, sprites and gauge from a server record. Each Setup hands the record to
 * small setters, which can also be called alone to refresh one part. Experience is the exception:
 * it comes from the game manager's user record and is shown for the player alone. The gauge's
 * value is kept until the bar can be initialized, so an early setup loses nothing.
 */
#include "home/profile/profile_parts.h"

#include "app/session/game_mgr.h"
#include "home/honors/honor_deck.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

REGISTER_COMPONENT(profile::Profile_Info);
REGISTER_COMPONENT(profile::Profile_Status);
REGISTER_COMPONENT(Profile_Image);

namespace profile {
namespace {

// The texts of the commander jobs: (DRAVEL, 0, job).
constexpr int32_t kJobTexts = 0;
// The face sprite's name ends in the type's two digits and "_00".
constexpr size_t kFaceSuffix = 5;

}  // namespace

void Profile_Info::onCreate() {
  OZMComponent::onCreate();
  // A ratio set by an earlier Setup keeps the bar visible; hiding it regardless would undo that
  // call.
  m_exp_bar->object()->setActive(m_exp_ratio.has_value());
}

void Profile_Info::Setup(USER open_user, const proto::UserProfileInfo& info) {
  const bool is_player = open_user == USER::Player;
  SetActiveExpGroup(is_player);
  if (is_player) {
    if (const Ptr<proto::UserInfo>& user = gameMgr().user_info()) {
      // The full length is what is gained plus what is still missing: 30 gained and 70 to go give
      // 30 of 100, a ratio of 0.3.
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
  // An empty name hides the whole group and leaves the label's old text in place, unseen.
  m_honor_grp_obj->setActive(!honor_name.empty());
  if (!honor_name.empty()) m_honor_label->set_text(honor_name);
}

void Profile_Info::SetLvNum(int32_t num) { m_lv_label->set_text(std::to_string(num)); }

void Profile_Info::SetExp(int32_t now, int32_t max) {
  // A maximum of zero counts as a full bar, which also avoids the division.
  m_exp_ratio = max == 0 ? 1.0 : static_cast<double>(now) / static_cast<double>(max);
  m_is_exp_filled = false;
  m_exp_bar->object()->setActive(true);
  fillExpBar();
}

void Profile_Info::fillExpBar() {
  // When initialization fails, the filled flag stays false and onFrame tries again on the next
  // frame.
  if (!m_exp_ratio || (!m_exp_bar->initialized() && !m_exp_bar->initialize())) return;
  m_exp_bar->setRange(0, 1);
  m_exp_bar->setValue(*m_exp_ratio);
  m_is_exp_filled = true;
}

void Profile_Info::onFrame() {
  if (m_exp_ratio && !m_is_exp_filled) fillExpBar();
}

void Profile_Info::SetNextExp(int32_t exp) { m_next_exp_num->set_text(std::to_string(exp)); }

void Profile_Info::UpdateHonor() { SetHonor(honor::HonorDefs::getSelfHonorDeckName()); }

void Profile_Status::PROFILE_STATUS::Set(bool, DRAVEL_TYPE dravelType, int32_t num) {
  SetActive(true);
  std::string name = dravelFace->spriteName();
  // Cuts the old digits and suffix so that the new type can be appended: "face12_00" becomes
  // "face", and type 3 gives "face03_00". A name of five characters or fewer leaves an empty
  // prefix.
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

// The two looks are separate sets of objects, so the unused one is hidden before the other is
// filled and shown. A burst deck uses status_T.
void Profile_Status::SetStatus(bool is_burst, DRAVEL_TYPE dravelType, int32_t num) {
  (is_burst ? status : status_T).SetActive(false);
  (is_burst ? status_T : status).Set(is_burst, dravelType, num);
}

void Profile_Status::SetJob(JOB_TYPE job) {
  m_job_label->set_text(StrTable::format(StrTable::DRAVEL, kJobTexts, toInt(job)));
}

// Without the table, or a row for these points, the label keeps its former text.
void Profile_Status::SetPvPPoint(int32_t pvp_point) {
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  if (!table) return;
  if (const auto row = table->getRankDataByTotalPoint(pvp_point))
    m_pvp_rank_label->set_text(std::to_string(row->rank));
}

}  // namespace profile
