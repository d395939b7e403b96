#pragma once

#include "net/api/quest/stage_quest.h"

namespace ui::common {
class RouteItem;
}

namespace stage {

// The way from one stage icon to a following one, drawn as a row of lights.
class Route {
 public:
  static constexpr float ICON_INTERVAL_MIN_SIZE = 30.0f;
  // Kept free of lights around each icon.
  static constexpr float ICON_RADIUS = 80.0f;

  Route(Ref<SceneObject> from, Ref<SceneObject> to) : m_from(from), m_to(to) {}

  // Where the lights go, relative to the start icon, given the icons' local positions.
  static std::vector<Vec3> lightPoints(Vec3 from, Vec3 to);

  // The callback runs once every light has arrived; a light that does not arrive still counts.
  void createRouteIcons(Action create_callback);
  void setEnableIcons(bool is_enable);
  void release();

  Ref<SceneObject> _from() const { return m_from; }
  Ref<SceneObject> _to() const { return m_to; }
  // Empty until all of them have arrived.
  const std::vector<Ref<ui::common::RouteItem>>& _route_icons() const { return m_lights->done; }

 private:
  // Shared with the creation callbacks, which may outlive the route.
  struct Lights {
    std::vector<Ref<ui::common::RouteItem>> arrived;
    std::vector<Ref<ui::common::RouteItem>> done;
    int32_t pending = 0;
  };

  Ref<SceneObject> m_from;
  Ref<SceneObject> m_to;
  Ref<SceneObject> m_root;
  Ptr<Lights> m_lights = makePtr<Lights>();
};

// The stages of an area and the routes between them.
class StageIconGraph {
 public:
  struct Node {
    bool isClear() const;
    bool isChallengePossible() const;
    void release();

    std::optional<proto::StageQuestObject> info;
    Ref<SceneObject> obj;
    // Indexes into the graph's nodes.
    std::vector<int32_t> prev_list;
    std::vector<int32_t> next_list;
    // Entry i leads to `next_list` entry i.
    std::vector<Ptr<Route>> route_list;
  };

  void addNode(Node node) { m_node_list.push_back(std::move(node)); }
  std::vector<Node>& _node_list() { return m_node_list; }
  const std::vector<Node>& _node_list() const { return m_node_list; }
  // The first node of that stage, or -1.
  int32_t getNode(int32_t stage_id) const;

  // The callback runs once every route has its lights, and at once when there are none.
  void createRouteObject(Action create_callback);
  Ptr<Route> getRoute(int32_t start_id, int32_t end_id) const;
  // The routes that lead on from the stages just cleared, in the order they are played.
  std::vector<Ptr<Route>> getDirectionRouteList(
      const std::vector<int32_t>& clear_stage_id_list) const;
  // Steps back along the first predecessors; a loop ends where it closes.
  int32_t getGraphDepth(int32_t node) const;
  void release();

 private:
  std::vector<Node> m_node_list;
};

class StageIconGraphBuilder {
 public:
  static std::optional<StageIconGraph> buildGraph(const proto::StageQuestInfo* quest_info);
};

}  // namespace stage

// Tests of a stage record.
namespace StageQuestObjectExtension {
bool isRelease(const proto::StageQuestObject& info);
bool isClear(const proto::StageQuestObject& info);
}  // namespace StageQuestObjectExtension
