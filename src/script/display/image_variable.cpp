/*
 * Shows a picture for a script, either as a texture widget or as an atlas sprite. The pop helpers
 * turn card, buddy and sphere ids into picture names, which then take the same path as a plain
 * name: execCreate builds a new object, and execMod changes the one held. Loading goes through
 * callbacks, so a create method returns true once the load is requested. The widget found by
 * setSceneObject is what colour and picture changes act on.
 */
#include "script/display/image_variable.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"
#include "shared/masterdata/sphere_tables.h"

namespace {

const ScriptDeclaration kImage("Image", &ScriptDeclaration::make<ScriptorVariableImage>);

// Reads id, size and an optional flag, in that order. A missing flag counts as 0, while a missing
// id or size gives no name.
std::optional<std::string> popCardPicture(ScriptorBase& scriptor) {
  const std::optional<int32_t> id = scriptor.popStrictInt();
  const std::optional<int32_t> size = scriptor.popStrictInt();
  const bool is_max = scriptor.popStrictInt().value_or(0) != 0;
  if (!id || !size) return std::nullopt;
  return TextureMgr::getCardIconName(*id, *size, is_max);
}

std::optional<std::string> popBuddyPicture(ScriptorBase& scriptor) {
  const std::optional<int32_t> id = scriptor.popStrictInt();
  const std::optional<int32_t> size = scriptor.popStrictInt();
  if (!id || !size) return std::nullopt;
  return TextureMgr::getBuddyIconName(*id, *size);
}

std::optional<std::string> popSpherePicture(ScriptorBase& scriptor) {
  const std::optional<int32_t> id = scriptor.popStrictInt();
  // The picture number comes from the sphere's table row and can differ from the id. An id without
  // a row gives no name.
  const auto sphere = id ? SphrContainer::Instance()->getData(*id) : nullptr;
  if (!sphere) return std::nullopt;
  return TextureMgr::getSphereIconName(sphere->pict_id);
}

template <class T>
Ref<T> makeWidget(Vec3 size) {
  const Ref<SceneObject> obj = SceneObject::create("Image");
  // The size is applied as the local scale, so a size of (200, 100, 1) stretches the widget 200 by
  // 100.
  obj->set_localScale(size);
  return obj->addComponent<T>();
}

}  // namespace

ScriptorVariableImage::ScriptorVariableImage(Ref<SceneObject> val, bool independence) {
  // The object is taken here and not in a base constructor, because a virtual call made there
  // would not reach this class's setSceneObject and m_widget would stay empty.
  independence ? own(val) : setSceneObject(val);
}

void ScriptorVariableImage::setSceneObject(Ref<SceneObject> obj) {
  // Set before the base call, since shownColor and showColor work through m_widget. A null object
  // clears it.
  m_widget = obj ? obj->getComponentInChildren<TextureWidget>() : nullptr;
  if (obj && !m_widget) m_widget = obj->getComponentInChildren<Sprite>();
  ScriptorVariableTinted::setSceneObject(obj);
}

Color ScriptorVariableImage::shownColor() const { return m_widget ? m_widget->color() : kWhite; }

void ScriptorVariableImage::showColor(Color color) {
  if (m_widget) m_widget->set_color(color);
}

bool ScriptorVariableImage::create(std::string_view tex_name, Vec3 tex_size) {
  loadAsset<Texture>(tex_name, [this, tex_size](Ptr<Texture> texture) {
    const Ref<TextureWidget> widget = makeWidget<TextureWidget>(tex_size);
    widget->set_texture(texture);
    // ownHidden ends up in setSceneObject, which finds the new widget and stores it in m_widget.
    // The picture is set first, so the object is complete when it is taken over.
    ownHidden(widget->object());
  });
  return true;
}

bool ScriptorVariableImage::createSprite(std::string_view atlas_name, std::string tex_name,
                                         Vec3 tex_size) {
  loadAsset<Atlas>(atlas_name, [this, tex_name, tex_size](Ptr<Atlas> atlas) {
    const Ref<Sprite> sprite = makeWidget<Sprite>(tex_size);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(tex_name);
    ownHidden(sprite->object());
  });
  return true;
}

bool ScriptorVariableImage::mod(std::string_view tex_name) {
  if (const Ref<Sprite> sprite = m_widget.as<Sprite>()) {
    // A sprite only switches to another name within the atlas it already has, so nothing is
    // loaded; a texture has to be loaded first.
    sprite->set_spriteName(tex_name);
    setColor(shownColor());
  } else if (m_widget) {
    loadAsset<Texture>(tex_name, [this](Ptr<Texture> texture) {
      // The widget is looked up again when the texture arrives, because it may have changed since
      // the request.
      if (const Ref<TextureWidget> widget = m_widget.as<TextureWidget>())
        widget->set_texture(texture);
      setColor(shownColor());
    });
  }
  return bool(m_widget);
}

bool ScriptorVariableImage::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Create") return execCreate(scriptor, scriptor.popText());
  // The picture arguments are popped before execCreate starts and pops the size, so a script
  // writes id, size and flag first and the three size numbers after them.
  if (cmd == "CreateCard") return execCreate(scriptor, popCardPicture(scriptor));
  if (cmd == "CreateSphere") return execCreate(scriptor, popSpherePicture(scriptor));
  if (cmd == "CreateSprite") return execCreateSprite(scriptor);
  if (cmd == "Mod") return execMod(scriptor.popText());
  if (cmd == "CardMod") return execMod(popCardPicture(scriptor));
  if (cmd == "BuddyMod") return execMod(popBuddyPicture(scriptor));
  if (cmd == "SphrMod") return execMod(popSpherePicture(scriptor));
  return ScriptorVariableTinted::execCommand(scriptor, cmd);
}

bool ScriptorVariableImage::execCreate(ScriptorBase& scriptor,
                                       const std::optional<std::string>& tex_name) {
  const std::optional<Vec3> size = scriptor.popVector<3>();
  return tex_name && size && create(*tex_name, *size);
}

bool ScriptorVariableImage::execCreateSprite(ScriptorBase& scriptor) {
  const std::optional<std::string> atlas = scriptor.popText();
  const std::optional<std::string> sprite = scriptor.popText();
  const std::optional<Vec3> size = scriptor.popVector<3>();
  return atlas && sprite && size && createSprite(*atlas, *sprite, *size);
}

bool ScriptorVariableImage::execMod(const std::optional<std::string>& tex_name) {
  // The name has already been popped by the caller, so the arguments are read even when there is
  // no object to change.
  return isValid() && tex_name && mod(*tex_name);
}
