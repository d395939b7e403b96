/*
 * Lets a story script create a stage character, change its picture and emotion, and reach its
 * parts. Commands arrive in execCommand, which builds an object from a template or passes popped
 * integers to the CharacterImage component. The three parts are wrapped as image variables of
 * their own, which getValue hands out and updateParts advances.
 */
#include "story/stage/character_image_variable.h"

#include "script/script_declaration.h"
#include "script/scriptor_base.h"
#include "story/stage/character_image.h"

namespace {

const ScriptDeclaration kCharacterImage("CharacterImage",
                                        &ScriptDeclaration::make<ScriptorVariableCharacterImage>);

// Script command on the left, name of the template it creates on the right.
constexpr std::pair<std::string_view, std::string_view> kTemplateOfCommand[] = {
    {"Create01", "Story_Chr01"},
    {"Create02", "Story_Chr02"},
    {"Create10", "Story_Chr10"},
    {"Create11", "Story_Chr11"},
};

}  // namespace

void ScriptorVariableCharacterImage::setSceneObject(Ref<SceneObject> obj) {
  // The old parts are dropped first, so that an object without the component leaves none from the
  // previous one behind.
  m_chrbase_img = m_chrface_img = m_em_img = nullptr;
  m_chr_img = obj ? obj->getComponent<ui::story::CharacterImage>() : nullptr;
  // shownColor and showColor use m_chr_img unchecked, so it is set before the base class takes the
  // object.
  ScriptorVariableTinted::setSceneObject(obj);
  if (!m_chr_img) return;
  m_chrbase_img = makePtr<ScriptorVariableImage>(m_chr_img->chr_img()->object());
  m_chrface_img = makePtr<ScriptorVariableImage>(m_chr_img->face_img()->object());
  m_em_img = makePtr<ScriptorVariableImage>(m_chr_img->em_icon()->object());
}

Color ScriptorVariableCharacterImage::shownColor() const { return m_chr_img->color(); }

void ScriptorVariableCharacterImage::showColor(Color color) { m_chr_img->setColor(color); }

void ScriptorVariableCharacterImage::updateParts(float time) {
  for (const auto& part : {m_chrbase_img, m_chrface_img, m_em_img}) {
    if (part) part->update(time);
  }
}

bool ScriptorVariableCharacterImage::isWaitAsync() const {
  // Loading counts as waiting only while the object is valid; the base class's own reasons to wait
  // come first.
  return ScriptorVariableTinted::isWaitAsync() || (isValid() && m_chr_img->is_chr_loading());
}

Ptr<ScriptorVariableBase> ScriptorVariableCharacterImage::getValue(std::string_view name) {
  if (!isValid()) return nullptr;
  if (name == "chr_img") return m_chrbase_img;
  if (name == "face_img") return m_chrface_img;
  if (name == "em_icon") return m_em_img;
  return ScriptorVariableTinted::getValue(name);
}

bool ScriptorVariableCharacterImage::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  // The create commands need no valid object, since they make it; SetChr and SetEm fail without
  // one.
  for (const auto& [command, name] : kTemplateOfCommand) {
    if (cmd == command) return create2DObject(name, Global::getAnchor(Global::ANCHOR::B));
  }
  if (cmd == "SetChr") return isValid() && execSetChr(scriptor);
  if (cmd == "SetEm") return isValid() && execSetEm(scriptor);
  return ScriptorVariableTinted::execCommand(scriptor, cmd);
}

// Pops size, topic, kind1, kind2 and face in that order. Popping 70, 1, 2, 3, 0 asks for character
// 2 in pose 3 with the body's own face. If one is not an integer, the command fails and the
// character stays as it was.
bool ScriptorVariableCharacterImage::execSetChr(ScriptorBase& scriptor) {
  std::array<int32_t, 5> arguments{};
  for (int32_t& argument : arguments) {
    const std::optional<int32_t> value = scriptor.popStrictInt();
    if (!value) return false;
    argument = *value;
  }
  const auto [size, topic, kind1, kind2, face_id] = arguments;
  m_chr_img->setChr(size, topic, kind1, kind2, face_id);
  return true;
}

bool ScriptorVariableCharacterImage::execSetEm(ScriptorBase& scriptor) {
  const std::optional<int32_t> em_id = scriptor.popStrictInt();
  if (em_id) m_chr_img->setEm(*em_id);
  return em_id.has_value();
}
