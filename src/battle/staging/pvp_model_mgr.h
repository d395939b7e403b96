#pragma once

#include "rules/battle_enums.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"

namespace battle {

class CharaModel;
class MapModel;

// The field of a battle between players: its map, a commander model for each member, and the named
// placement sets that stand each member at its place. The presentation, the scripts and the HUD
// look the models up by member type.
class PvPModelMgr : public TSingleton<PvPModelMgr> {
 public:
  static constexpr size_t kMembers = 12;
  static constexpr std::string_view PLACEMENT_PATH =
      "Resources/text/Placement/PvP/Character/{0}.txt";

  // Where each member stands in one set, by member type.
  struct PlacementData {
    struct Data {
      Vec3 position{0};
      Quat rotation{1, 0, 0, 0};
    };
    int32_t idx = 0;
    std::string name;
    std::array<Data, kMembers> data{};

    void output(BATTLE5_MEMBER_TYPE member_type, SceneObject& transform) const;
    // The lines "Player,slot,x,y,z,rx,ry,rz" and "Enemy,...": a player's slot n is USER1 + n and
    // an enemy's ENEMY1 + n. Lines of another side, a slot outside 0 to 3 or too few numbers are
    // passed over; a later line for the same member wins.
    static PlacementData parse(std::string name, std::string_view text);
  };
  struct CreatePlayerOptions {
    BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;
    // The member whose place in the current set it takes.
    BATTLE5_MEMBER_TYPE placement_member_type = BATTLE5_MEMBER_TYPE::NONE;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t costume_id = 0;
    std::vector<int32_t> parts_ids;
  };

  void initialize() {}
  // Empties everything, models and maps too, and ends this instance.
  void release();

  // The callback says whether the map is there; the map of that id, once loaded, is kept.
  void createMap(int32_t map_id, Callback<void(bool)> callback);
  void createPlayer(CreatePlayerOptions options, Callback<void(bool)> callback);
  void loadPlacementData(std::string name, Callback<void(bool)> callback);
  // False for a set without a name. One of a known name takes that one's place; the added set is
  // the current one.
  bool addPlacementData(PlacementData set);
  // The set of that name, which becomes the current one; the current one stays when it is absent.
  std::optional<PlacementData> getPlacementData(std::string_view name);

  Ptr<MapModel> getMapModel() const { return m_map_model; }
  Ptr<CharaModel> getPlayerModel(BATTLE5_MEMBER_TYPE member_type) const;
  const std::optional<PlacementData>& current_placement() const { return m_current_placement; }

 private:
  void onPlayerLoaded(const CreatePlayerOptions& options, const Ptr<CharaModel>& model,
                      const Callback<void(bool)>& callback);
  void standReady(const CreatePlayerOptions& options, const Ptr<CharaModel>& model);

  Ptr<MapModel> m_map_model;
  std::array<Ptr<CharaModel>, kMembers> m_player_model{};
  std::vector<PlacementData> m_placement_list;
  std::optional<PlacementData> m_current_placement;
};

}  // namespace battle
