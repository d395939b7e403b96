/*
 * Turns the texts and paths that clip events carry into parameters, node names, effect names,
 * anchors and scene nodes. The functions keep no state of their own; the node list used for
 * finding nodes is a component on the model. Missing input yields a fallback, such as an empty
 * text or the object that was passed in.
 */
#include "models/motion/animation_event_defs.h"

#include "engine/core/text.h"
#include "models/model_node_list.h"
#include "rules/result_cmd.h"
#include "shared/log/dbg.h"

namespace animation_event {

std::vector<std::string> AnimationEventDefs::getParamList(std::string_view params_str) {
  return params_str.empty() ? std::vector<std::string>() : split(params_str, '/');
}

namespace {

// No path holds a NUL, and a name read up to one would not be what the clip meant.
bool isReadablePath(std::string_view path) { return path.find('\0') == std::string_view::npos; }

}  // namespace

std::string AnimationEventDefs::getNodeName(std::string_view path) {
  if (path.empty()) return {};
  if (!isReadablePath(path)) {
    Dbg::Log(formatText("StaticFunctionAnimationEvent::getNodeName: path={0}", path));
    return {};
  }
  // A path without a slash has no parent, so "c.d" gives an empty name, which GetNodeTransform
  // answers with the object itself.
  return std::filesystem::path(path).parent_path();
}

std::string AnimationEventDefs::getFileName(std::string_view path, bool is_without_extension) {
  if (path.empty()) return {};
  if (!isReadablePath(path)) {
    Dbg::Log(
        formatText("StaticFunctionAnimationEvent::getFileName: is_without_extension={0} path={1}",
                   is_without_extension ? "true" : "false", path));
    // Unlike in getNodeName, a path with a NUL comes back whole, extension included.
    return std::string(path);
  }
  const std::filesystem::path file(path);
  // `stem` drops just the last extension: "hit.a.b" becomes "hit.a".
  return is_without_extension ? file.stem() : file.filename();
}

std::string AnimationEventDefs::cnvFileNameForResCmd(std::string_view file_name,
                                                     const battle::ResultCmd& res_cmd) {
  // A blow's effect is the one of its attribute; other commands name their effect as it stands.
  if (!res_cmd.is<battle::cmd::DMG>()) return std::string(file_name);
  return cnvFileName(file_name, toInt(res_cmd.as<battle::cmd::DMG>().attr));
}

std::string AnimationEventDefs::cnvFileName(std::string_view file_name, int32_t attr) {
  // Attribute 3 turns "hit_%ATTR%" into "hit_03"; a name without the mark stays as it is.
  return replaceAll(file_name, "%ATTR%", formatText("{0:d2}", attr));
}

Global::ANCHOR AnimationEventDefs::GlobalAnchorType(std::string_view param) {
  std::string capitals(param);
  std::erase_if(capitals, [](char letter) { return letter < 'A' || letter > 'Z'; });
  return Global::parseEnum(capitals, Global::ANCHOR::C);
}

void AnimationEventDefs::UpdateNodeList(Ref<SceneObject> obj) {
  const Ref<ModelNodeList> nodes = obj ? obj->getComponentInChildren<ModelNodeList>() : nullptr;
  if (nodes) nodes->SetNodeList();
}

Ref<SceneObject> AnimationEventDefs::GetNodeTransform(Ref<SceneObject> obj,
                                                      std::string_view node_name) {
  if (!obj || node_name.empty()) return obj;
  Ref<ModelNodeList> nodes = obj->getComponentInChildren<ModelNodeList>();
  // A new list goes on the first child if there is one, where the search above finds it on the
  // next call.
  if (!nodes) nodes = (obj->childCount() > 0 ? obj->child(0) : obj)->addComponent<ModelNodeList>();
  const Ref<SceneObject> node = nodes->GetNodeTransform(node_name);
  return node ? node : obj;
}

}  // namespace animation_event
