/*
 * Turns picture and material files into assets, with one decode function for each kind of content.
 * A material is read as a tree of elements: the root picks the shader and the queue, then each
 * child sets one property through readProperty. Its textures are loaded through the same store, so
 * decoding a material can set off the loading of pictures.
 */
#include "engine/core/field_codec.h"
#include "engine/io/asset_store.h"
#include "engine/render/material.h"
#include "engine/templates/element.h"

namespace engine {
namespace {

Ptr<Asset> decodePicture(AssetFile& file) {
  const Ptr<Texture> texture =
      Texture::decode(std::move(file.bytes), file.path, std::move(file.fileOnDisk));
  // Counts the decoded texture's size, not that of the file's bytes, which have been moved away by
  // now.
  file.memory = texture->memorySize();
  return texture;
}

template <class Vector>
Vector numbersOf(const Element& element, std::string_view attribute, Vector fallback) {
  const std::string* text = element.find(attribute);
  // The numbers are written over the fallback in place, as two floats for a Vec2 or four for a
  // Color.
  if (text) detail::readFloats({.text = *text}, {&fallback.x, sizeof(Vector) / sizeof(float)});
  return fallback;
}

void readTexture(const Element& element, const std::string& name, Material& material,
                 AssetFile& file) {
  const std::string& path = element.require("file");
  Ptr<Texture> texture = file.store.load<Texture>(file.folder() + path);
  // The name is tried beside the material first, and then as the store resolves it.
  if (!texture) texture = file.store.resolve<Texture>(path);
  if (!texture) fail("there is no picture \"{}\"", path);
  if (element.get("wrap") == "Repeat") texture->set_wrap(Texture::Wrap::Repeat);
  material.setTexture(name, texture);
  material.setTextureScale(name, numbersOf(element, "scale", Vec2(1)));
  material.setTextureOffset(name, numbersOf(element, "offset", Vec2(0)));
}

void readProperty(const Element& element, Material& material, AssetFile& file) {
  const std::string& name = element.require("name");
  if (!material.hasProperty(name)) fail("the shader has no property \"{}\"", name);
  // Must come before the value is required, since a texture names a file instead.
  if (element.tag == "Texture") return readTexture(element, name, material, file);

  const std::string& value = element.require("value");
  if (element.tag == "Float") return material.setFloat(name, detail::readReal({.text = value}));
  if (element.tag != "Color") fail("a material holds <Texture>, <Color> and <Float>");
  const std::optional<Color> color = parseHexColor(value);
  // Text that is no hex colour is read as a list of numbers.
  material.setColor(name, color ? *color : numbersOf(element, "value", kWhite));
}

// <Material shader="Custom/Stage" queue="2001">
//   <Texture name="_MainTex" file="ground" wrap="Repeat" scale="8 8"/>
//   <Color name="_Color" value="#c0d0ff"/>
// </Material>
Ptr<Asset> decodeMaterial(AssetFile& file) {
  const Element root = Element::parse(file.bytes, file.path);
  const auto material = makePtr<Material>(root.get("shader", Shader::kTransparent));
  material->set_renderQueue(detail::readInteger({.text = root.get("queue", "-1")}, -1, INT32_MAX));
  for (const Element& child : root.children) {
    child.blame([&] { readProperty(child, *material, file); });
  }
  return material;
}

const AssetDecoder kPng(".png", &decodePicture);
const AssetDecoder kJpeg(".jpg", &decodePicture);
const AssetDecoder kMaterial(".material", &decodeMaterial);

}  // namespace
}  // namespace engine
