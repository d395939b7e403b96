#pragma once

#include "engine/templates/template.h"

namespace engine {

// Makes a template of a binary glTF 2.0 file: its nodes below a root named for the file, their
// rigid and skinned meshes, and its animations in a player on the root. A material's extras may
// name its "shader" and set properties; a node's may give its object components, by class name,
// with the texts of their fields. All is mirrored in X, as glTF is right-handed. Files that
// end in ".glb" load this way. Throws when the file is damaged or refers to other files.
Ptr<Template> decodeGltf(std::string_view bytes, std::string_view path);

}  // namespace engine
