#pragma once

#include "shared/global/global.h"

namespace battle {
class ResultCmd;
}

namespace animation_event {

// What all receivers of clip events share.
struct AnimationEventDefs {
  // An event's text holds its parameters between slashes.
  static std::vector<std::string> getParamList(std::string_view params_str);
  // Of "a/b/c.d": "a/b", and "c.d" or "c".
  static std::string getNodeName(std::string_view path);
  static std::string getFileName(std::string_view path, bool is_without_extension);
  // Fills "%ATTR%" with two digits.
  static std::string cnvFileName(std::string_view file_name, int32_t attr);
  // Fills it with the attribute of a blow, argument 5 of a `DMG` command; another command's
  // name is left as it is.
  static std::string cnvFileNameForResCmd(std::string_view file_name,
                                          const battle::ResultCmd& res_cmd);

  // By the capitals in it: "LeftTop" is `LT`. The centre when they name none.
  static Global::ANCHOR GlobalAnchorType(std::string_view param);

  static void UpdateNodeList(Ref<SceneObject> obj);
  // `obj` itself when its model has no such node.
  static Ref<SceneObject> GetNodeTransform(Ref<SceneObject> obj, std::string_view node_name);
};

}  // namespace animation_event
