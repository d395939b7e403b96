/*
 * Links the stages of an area into a graph and draws its edges as rows of lights. Edges come from
 * the stage ids each stage requires and are stored as indexes into the node list, so nodes must
 * not be moved or removed singly. The graph is built first, then the nodes get their icon objects,
 * and only then can createRouteObject make the routes. Lights are created asynchronously, and
 * counters report when a route, and then the whole graph, is complete.
 */
#include "quest/stage/stage_icon_graph.h"

#include "quest/stage/stage_icon.h"
#include "ui/factory/ui_mgr.h"

bool StageQuestObjectExtension::isRelease(const proto::StageQuestObject& info) {
  return info.is_release_now != 0;
}

bool StageQuestObjectExtension::isClear(const proto::StageQuestObject& info) {
  // Either sign is enough: the first boss is down, or the done flag is set. A stage without a boss
  // can only be cleared by the flag.
  return (!info.raid_boss.empty() && info.raid_boss.front().hp_rate < 1) || info.is_clear_done != 0;
}

namespace stage {

std::vector<Vec3> Route::lightPoints(Vec3 from, Vec3 to) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  // Icons at the same place would divide by zero; a zero direction yields one light at the start
  // icon instead.
  const Vec3 direction = length > 0 ? along / length : Vec3{};
  const Vec3 start = from + ICON_RADIUS * direction;
  const Vec3 end = to - ICON_RADIUS * direction;
  const Vec3 row = end - start;
  // Rounded down, so that lights stand at least 30 apart. For icons 415 apart the row is 255 long
  // and the count 8, which gives a step of 31.875 and nine lights, from 80 to 335.
  const auto count = static_cast<int32_t>(glm::length(row) / ICON_INTERVAL_MIN_SIZE);
  const Vec3 step = count > 0 ? row / static_cast<float>(count) : row;
  std::vector<Vec3> points;
  for (int32_t i = 0; i <= count; ++i)
    points.push_back(start + static_cast<float>(i) * step - from);
  return points;
}

void Route::createRouteIcons(Action create_callback) {
  m_root = SceneObject::create("Route");
  m_root->setParent(m_from, Keep::Local);
  m_root->set_localPosition({0, 0, 25});
  const Vec3 from = m_from->localPosition();
  const std::vector<Vec3> points = lightPoints(from, m_to->localPosition());
  // Callbacks of an earlier creation keep counting on their own block and do not disturb this one.
  m_lights = makePtr<Lights>();
  // The full count is set before the first request, so a light that comes early cannot end the
  // wait. There is at least one point, so the countdown always has something to count.
  m_lights->pending = static_cast<int32_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const auto arrive = [lights = m_lights, i, point = points[i],
                         create_callback](Ref<SceneObject> obj) {
      if (obj) {
        obj->set_name(std::to_string(i));
        obj->set_localPosition({point.x, point.y, 0});
        if (const auto light = obj->getComponent<ui::common::RouteItem>()) {
          lights->arrived.push_back(light);
        }
      }
      if (--lights->pending > 0) return;
      // Filled in one go, so setEnableIcons does not act on half a row.
      lights->done = lights->arrived;
      if (create_callback) create_callback();
    };
    UIMgr::create2DAsync("Stage_Light", Placement(m_root), arrive, m_root);
  }
}

void Route::setEnableIcons(bool is_enable) {
  for (const auto& light : m_lights->done) {
    if (light) light->setEnable(is_enable);
  }
}

void Route::release() {
  // Lights still on their way report to the old block, so they cannot fill this route again.
  m_lights = makePtr<Lights>();
  if (m_root) destroy(m_root);
  m_from = {};
  m_to = {};
}

bool StageIconGraph::Node::isClear() const {
  // A released node has no record and counts as neither cleared nor open to challenge.
  return info && StageQuestObjectExtension::isClear(*info);
}

bool StageIconGraph::Node::isChallengePossible() const { return info && info->is_release_now != 0; }

void StageIconGraph::Node::release() {
  info.reset();
  if (obj) destroy(obj);
  for (const Ptr<Route>& route : route_list) route->release();
  prev_list.clear();
  next_list.clear();
  route_list.clear();
}

int32_t StageIconGraph::getNode(int32_t stage_id) const {
  for (int32_t i = 0; i < std::ssize(m_node_list); ++i) {
    if (m_node_list[i].info && m_node_list[i].info->stageid == stage_id) return i;
  }
  return -1;
}

void StageIconGraph::createRouteObject(Action create_callback) {
  std::vector<Ptr<Route>> made;
  for (Node& node : m_node_list) {
    for (const int32_t next : node.next_list) {
      // Each edge gets a route, even when an icon is missing, because getRoute relies on both
      // lists having the same order. Routes are appended, so this is to run once per graph.
      node.route_list.push_back(makePtr<Route>(node.obj, m_node_list.at(next).obj));
    }
    // A stage whose icon never came has no end for its routes.
    for (const Ptr<Route>& route : node.route_list) {
      if (route->_from() && route->_to()) made.push_back(route);
    }
  }
  if (made.empty()) {
    if (create_callback) create_callback();
    return;
  }
  // Shared by all routes and set to the full number before the first one starts; whichever route
  // finishes last runs the callback.
  const auto left = makePtr<size_t>(made.size());
  for (const Ptr<Route>& route : made) {
    route->createRouteIcons([left, create_callback] {
      if (--*left == 0 && create_callback) create_callback();
    });
  }
}

Ptr<Route> StageIconGraph::getRoute(int32_t start_id, int32_t end_id) const {
  const int32_t start = getNode(start_id);
  const int32_t end = getNode(end_id);
  if (start < 0 || end < 0) return nullptr;
  const Node& node = m_node_list[start];
  // Before createRouteObject has run, `route_list` is empty and the search gives null.
  for (size_t i = 0; i < node.next_list.size() && i < node.route_list.size(); ++i) {
    if (node.next_list[i] == end) return node.route_list[i];
  }
  return nullptr;
}

std::vector<Ptr<Route>> StageIconGraph::getDirectionRouteList(
    const std::vector<int32_t>& clear_stage_id_list) const {
  // Holds node indexes, since depths and routes are looked up by node. Ids that are not in the
  // graph drop out here.
  std::vector<int32_t> cleared;
  for (int32_t i = 0; i < std::ssize(m_node_list); ++i) {
    if (m_node_list[i].info &&
        std::ranges::find(clear_stage_id_list, m_node_list[i].info->stageid) !=
            clear_stage_id_list.end()) {
      cleared.push_back(i);
    }
  }
  std::ranges::stable_sort(cleared, {}, [this](int32_t i) {
    return std::pair(m_node_list[i].info->stageid, getGraphDepth(i));
  });
  std::vector<Ptr<Route>> routes;
  for (const int32_t i : cleared)
    std::ranges::copy(m_node_list[i].route_list, std::back_inserter(routes));
  return routes;
}

int32_t StageIconGraph::getGraphDepth(int32_t node) const {
  int32_t depth = 0;
  // Keeps a ring of requirements from looping forever. In a chain of three, the last node has
  // depth 2; if two nodes require each other, each has depth 1.
  std::vector<bool> seen(m_node_list.size());
  for (int32_t at = node; !m_node_list.at(at).prev_list.empty(); ++depth) {
    seen[at] = true;
    at = m_node_list[at].prev_list.front();
    if (seen[at]) break;
  }
  return depth;
}

void StageIconGraph::release() {
  for (Node& node : m_node_list) node.release();
  m_node_list.clear();
}

std::optional<StageIconGraph> StageIconGraphBuilder::buildGraph(
    const proto::StageQuestInfo* quest_info) {
  if (!quest_info) return std::nullopt;
  StageIconGraph graph;
  // All nodes are added before any edge, because a stage may require one that comes later in the
  // list.
  for (const proto::StageQuestObject& stage : quest_info->stage_object)
    graph.addNode({.info = stage});
  auto& nodes = graph._node_list();
  for (int32_t i = 0; i < std::ssize(nodes); ++i) {
    for (const int32_t id : nodes[i].info->require_stageid) {
      const int32_t before = graph.getNode(id);
      // A required stage that is not in this list leaves no edge.
      if (before < 0) continue;
      // If the stage at index 2 requires the one at index 0, node 0 gets 2 as a next entry and
      // node 2 gets 0 as a previous one.
      nodes[before].next_list.push_back(i);
      nodes[i].prev_list.push_back(before);
    }
  }
  return graph;
}

}  // namespace stage
