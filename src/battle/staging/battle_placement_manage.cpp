/*
 * Reads a placement text into a PlacementInfo and answers where the commanders, the enemy and the
 * cameras stand. LoadPlacement fetches the text, piecesOf cuts it into lines and fields, readLine
 * stores the lines it can use, and the finished info replaces the held one in a single step. The
 * lookups turn a member into a place counted from the own commander and read the held info, so
 * their answers change with the next load. onCreate also offers the positions to ModelHost, and
 * the SetDirection methods turn models that BattleModelManage already has.
 */
#include "battle/staging/battle_placement_manage.h"

#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/static_function_battle.h"
#include "engine/io/asset_store.h"
#include "models/model_host.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(battle::BattlePlacementManage);

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Info = BattlePlacementManage::PlacementInfo;

// The fields after the command that each command needs.
constexpr size_t kPointFields = 3;
constexpr size_t kPlayerFields = 7;
// readLine reads Camera args up to index 9 after checking this count, so it must grow with any
// field added there.
constexpr size_t kCameraFields = 10;

// The pieces between separators, without the empty ones.
std::vector<std::string_view> piecesOf(std::string_view text, std::string_view separators) {
  // The views point into `text`, which must outlive them. A field left blank shifts the later ones
  // to the left: "Root,,1,2" leaves two numbers, too few for readLine, so zeros have to be written
  // out.
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(separators), text.size());
    if (end > 0) pieces.push_back(text.substr(0, end));
    // The last piece has no separator after it: for "ab" the end is 2, and removing 3 would go
    // past the view.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return pieces;
}

Vec3 pointAt(std::span<const std::string_view> fields, size_t first) {
  return {Global::parseFloat(fields[first]), Global::parseFloat(fields[first + 1]),
          Global::parseFloat(fields[first + 2])};
}

// A line that is too short for its command is left out.
void readLine(Info& info, std::span<const std::string_view> fields) {
  using Command = BattlePlacementManage::PLACEMENT_COMMAND;
  const auto command = BattlePlacementManage::ConvertString2PlacementCommand(fields[0]);
  const auto args = fields.subspan(1);
  switch (command) {
    case Command::Root:
      if (args.size() >= kPointFields) info.root_position = pointAt(args, 0);
      return;
    case Command::Enemy:
      if (args.size() >= kPointFields) info.enemy_info.enemy_position = pointAt(args, 0);
      return;
    case Command::Player: {
      if (args.size() < kPlayerFields) return;
      // In "Player,0,-1.5,0,0,-1.5,0,3" args[0] picks place 0, args 1 to 3 put the commander at
      // (-1.5, 0, 0) and args 4 to 6 the enemy at (-1.5, 0, 3).
      const int32_t index = Global::parseInt(args[0], -1);
      if (index < 0 || index >= std::ssize(info.players)) return;
      info.players[index] = {.player_position = pointAt(args, 1),
                             .enemy_position = pointAt(args, 4)};
      return;
    }
    case Command::Camera: {
      if (args.size() < kCameraFields) return;
      // The index is the number of a PLACEMENT_CAMERA value, as in GetCamera, so reordering that
      // enum would reassign the cameras of existing texts.
      const int32_t index = Global::parseInt(args[0], -1);
      if (index < 0 || index >= std::ssize(info.cameras)) return;
      info.cameras[index] = {.camera_position = pointAt(args, 1),
                             .target_position = pointAt(args, 4),
                             .field_of_view = Global::parseFloat(args[7]),
                             .near_clip = Global::parseFloat(args[8]),
                             .move_skip = Global::parseInt(args[9]) != 0};
      return;
    }
    default: return;
  }
}

}  // namespace

void BattlePlacementManage::onCreate() {
  BattleManageBase::onCreate();
  ModelHost::placement_of = bind(this, [this](Member member) -> std::optional<Vec3> {
    if (BattleDefs::isUserMember(member)) return GetPlayerPosition(member);
    if (member == Member::ENEMY1) return GetEnemyPosition();
    return std::nullopt;
  });
}

const Info::Player* Info::GetPlayer(int32_t idx) const {
  return idx >= 0 && idx < std::ssize(players) ? &players[idx] : nullptr;
}

// An index outside the array gives the root itself; a caller that must tell the difference can ask
// GetPlayer, which gives null.
Vec3 Info::GetPlayerPosition(int32_t idx) const {
  const Player* player = GetPlayer(idx);
  return player ? root_position + player->player_position : root_position;
}

const Info::Camera* Info::GetCamera(PLACEMENT_CAMERA placement_camera) const {
  const int32_t index = toInt(placement_camera);
  return index >= 0 && index < std::ssize(cameras) ? &cameras[index] : nullptr;
}

void BattlePlacementManage::LoadPlacement(const std::string& placement_name,
                                          Callback<void(bool)> ret_callback,
                                          bool is_use_alchemist) {
  if (m_placement_info.name == placement_name) return ret_callback(true);
  std::string path = fmt::format("{}/{}", DIRECORY_NAME, placement_name);
  // The extension serves only this check in the patch; the path given to the loader goes without
  // it.
  if (is_use_alchemist && fileLoader().isExistFileInPatch(fmt::format(
                              "{}{}{}", path, ALCHEMIST_ATTACHMENT, FILE_TABLE_EXENTION))) {
    path += ALCHEMIST_ATTACHMENT;
    Dbg::Log("BattlePlacementManage.LoadPlacement : Load Alchemist Placement >" + path);
  }
  const auto on_loaded = [this, placement_name, path, ret_callback](Ptr<TextAsset> text) {
    if (!text) {
      Dbg::LogWarning("BattlePlacementManage.LoadPlacement : Not Found Placement Text >" + path);
      return ret_callback(false);
    }
    // The info takes the plain name even when the alchemist text was read, so the early return
    // above matches on that name. After a failed load the former placement stays in use.
    LoadPlacement(m_placement_info, placement_name, text->text());
    Dbg::Log("BattlePlacementManage.LoadPlacement : Load Placement File >" + path);
    ret_callback(true);
  };
  if (!fileLoader().loadAsync<TextAsset>(path, bind(this, on_loaded))) ret_callback(false);
}

void BattlePlacementManage::LoadPlacement(PlacementInfo& placement_info,
                                          const std::string& placement_name,
                                          std::string_view text) {
  // Filled aside and moved in at the end, so nothing of the former placement survives: whatever
  // the text doesn't mention has its default.
  PlacementInfo info;
  info.initialize(placement_name);
  for (const std::string_view line : piecesOf(text, "\r\n")) {
    const std::vector<std::string_view> fields = piecesOf(line, TEXT_SEPARATE);
    // A line of nothing but commas has no fields, and readLine takes fields[0] unchecked.
    if (!fields.empty()) readLine(info, fields);
  }
  placement_info = std::move(info);
}

// Members before the own one move up by a place to make room for it at 0. If the own value is 3,
// then 3 gives 0, 1 gives 1, 2 gives 2 and 4 gives 3.
int32_t BattlePlacementManage::GetPlayerIndex(BATTLE5_MEMBER_TYPE member_type) {
  if (!BattleDefs::isUserMember(member_type)) return -1;
  const Member self = BattleDefs::getSelfMemberType();
  if (member_type == self) return 0;
  return member_type < self ? toInt(member_type) : toInt(member_type) - 1;
}

std::array<Member, 4> BattlePlacementManage::PlayersByPlace() {
  std::array<Member, 4> players{};
  for (const Member member : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
    // The write is unchecked and relies on GetPlayerIndex giving the four members different places
    // from 0 to 3.
    players[static_cast<size_t>(GetPlayerIndex(member))] = member;
  }
  return players;
}

const Info::Player* BattlePlacementManage::GetPlayer(BATTLE5_MEMBER_TYPE member_type) const {
  const int32_t index = GetPlayerIndex(member_type);
  return index < 0 ? nullptr : m_placement_info.GetPlayer(index);
}

Vec3 BattlePlacementManage::GetPlayerPosition(BATTLE5_MEMBER_TYPE member_type) const {
  const int32_t index = GetPlayerIndex(member_type);
  return index < 0 ? GetRootPosition() : m_placement_info.GetPlayerPosition(index);
}

std::optional<int32_t> BattlePlacementManage::cameraIndexOf(CAMERA_TYPE cam_type,
                                                            BATTLE5_MEMBER_TYPE member) {
  using enum CAMERA_TYPE;
  switch (cam_type) {
    case All: return toInt(PLACEMENT_CAMERA::All);
    case Target: return toInt(PLACEMENT_CAMERA::Target);
    case Select: return toInt(PLACEMENT_CAMERA::Select);
    case Back: return toInt(PLACEMENT_CAMERA::Back);
    case Room: return toInt(PLACEMENT_CAMERA::Room);
    case Matching: return toInt(PLACEMENT_CAMERA::Matching);
    case Player: {
      if (member == Member::NONE) return std::nullopt;
      const Member self = BattleDefs::getSelfMemberType();
      const int32_t i = BattleDefs::isUserMember(member) ? toInt(member) - 1 : -1;
      // For user members this is the same order as GetPlayerIndex, so that a commander's camera
      // and place share a number. With the own value 3, member 1 has i = 0 and slot 1, while
      // member 4 has i = 3 and slot 3.
      const int32_t slot = member == self ? 0 : member < self ? i + 1 : i;
      return toInt(PLACEMENT_CAMERA::Player1) + slot;
    }
    default: return std::nullopt;
  }
}

// A Player camera follows the acting member if it is a user, otherwise the target. Without a
// BattleActionMgr the member stays NONE, which has no index, and the result is null.
const Info::Camera* BattlePlacementManage::GetCamera(CAMERA_TYPE cam_type) const {
  Member member = Member::NONE;
  if (cam_type == CAMERA_TYPE::Player) {
    if (const auto actions = BattleActionMgr::getInstance()) {
      member = BattleDefs::isUserMember(actions->mp_action_member_type)
                   ? actions->mp_action_member_type
                   : actions->mp_target_member_type;
    }
  }
  const std::optional<int32_t> index = cameraIndexOf(cam_type, member);
  return index ? m_placement_info.GetCamera(static_cast<PLACEMENT_CAMERA>(*index)) : nullptr;
}

bool BattlePlacementManage::SetDirectionEnemy() {
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* info = models ? models->GetModelInfo(Member::ENEMY1) : nullptr;
  if (!info) return false;
  const Vec3 enemy = GetEnemyPosition();
  // An enemy placed exactly at the world origin keeps its rotation. The result is still true,
  // since it only tells that the model info was found.
  if (enemy != Vec3(0)) {
    info->SetRotation(StaticFunctionBattle::CalcQuaternionDirectionToPositionXZ(info->transform(),
                                                                                GetRootPosition()));
  }
  return true;
}

bool BattlePlacementManage::SetDirectionPlayer(int32_t idx) {
  if (idx < 0 || idx >= Const::BATTLE5_USER_MAX) return false;
  const Ref<BattleModelManage> models = BattleModelManage::instance();
  const auto* info = models ? models->GetModelInfo(BattleDefs::cnvIndex2MemberType(idx)) : nullptr;
  if (!info) return false;
  // The turn is worked out from where the model stands now, so the model must be put in its place
  // first. The target is the shared enemy position, not the player's own enemy_position.
  info->SetRotation(StaticFunctionBattle::CalcQuaternionDirectionToPositionXZ(info->transform(),
                                                                              GetEnemyPosition()));
  return true;
}

BattlePlacementManage::PLACEMENT_COMMAND BattlePlacementManage::ConvertString2PlacementCommand(
    std::string_view str) {
  // An unknown word becomes None, which readLine passes over.
  return enumFromName<PLACEMENT_COMMAND>(str).value_or(PLACEMENT_COMMAND::None);
}

BattlePlacementManage::PLACEMENT_TYPE BattlePlacementManage::ConvertString2PlacementType(
    std::string_view str) {
  return enumFromName<PLACEMENT_TYPE>(str).value_or(PLACEMENT_TYPE::Far);
}

}  // namespace battle
