#pragma once

#include "engine/templates/skin.h"
#include "engine/templates/template.h"

namespace engine {

// Loads the asset that a template names. Gives nothing, or throws, when it cannot.
using AssetFinder = std::function<Ptr<Asset>(std::string_view path)>;

// Makes the prototype that a file describes. Its root is named for the file unless it has a name.
Ptr<Template> buildTemplate(std::string_view xml, std::string_view path, Skin skin,
                            const AssetFinder& findAsset);

}  // namespace engine
