/*
 * Hooks templates into the engine: .xml assets are decoded into them, scenes are looked up among
 * them, and text can be parsed directly. Decoding and parsing meet in build(), which supplies the
 * built-in skin, read once for a resource folder.
 */
#include "engine/templates/template.h"

#include "engine/core/scenes.h"
#include "engine/io/resources.h"
#include "engine/templates/template_builder.h"

namespace engine {
namespace {

Skin readSkin() {
  Skin skin;
  for (const std::string& path : Resources::list("skin")) {
    Element declarations = Element::parse(*Resources::read(path), path);
    skin.absorb(declarations);
    if (!declarations.children.empty()) {
      throw TemplateError(declarations.children.front().place + ": a skin holds only declarations");
    }
  }
  return skin;
}

const Skin& builtInSkin() {
  static std::string folder;
  static Skin skin;
  if (folder != Resources::folder()) {
    // The folder is noted only after the skin has been read, so a read that throws is tried again
    // on the next call.
    skin = readSkin();
    folder = Resources::folder();
  }
  return skin;
}

Ptr<Template> build(std::string_view xml, std::string_view path, AssetStore& store) {
  return buildTemplate(xml, path, builtInSkin(),
                       [&](std::string_view name) { return store.resolve(name); });
}

Ptr<SceneObject> findScene(std::string_view name) {
  const auto scene = Resources::store().resolve<Template>(fmt::format("scenes/{}", name));
  if (!scene) fail("there is no scene \"{}\"", name);
  // Points at the root object but shares ownership of the whole template, which therefore outlives
  // the pointer.
  return std::shared_ptr<SceneObject>(scene.shared(), scene->root().get());
}

const AssetDecoder kTemplates(".xml", [](AssetFile& file) -> Ptr<Asset> {
  return build(file.bytes, file.path, file.store);
});

[[maybe_unused]] const bool kScenesAreTemplates = (Scenes::setSource(&findScene), true);

}  // namespace

Ptr<Template> Template::parse(std::string_view xml, std::string_view path) {
  return build(xml, path, Resources::store());
}

}  // namespace engine
