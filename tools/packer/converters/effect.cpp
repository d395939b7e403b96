#include "fx/game/effect_path.h"
#include "packer/effects/effect_writer.h"

namespace packer {
namespace {

constexpr std::string_view kPrefix = "ef_";

std::string templateFor(Node effect, const std::string& binary) {
  pugi::xml_document document;
  // A few players go by another name than their file's.
  const char* player = effect.attribute("player").value();
  Node root = document.append_child(*player ? player : "VoG");
  root.append_attribute("name") = text(effect, "name").c_str();
  if (!*player) root.append_attribute("effect") = binary.c_str();
  root.append_attribute("AutoDelete") = true;
  root.append_attribute("ViewShift") = -number(effect, "shift", 0);
  if (effect.attribute("linger")) {
    Node timer = root.append_child("Add");
    timer.append_attribute("type") = "AutoDestroyInspector";
    timer.append_attribute("enabled") = false;
    timer.append_attribute("time") = number(effect, "linger");
  }
  // A mark that a finger may tap carries a collider of that size.
  if (const std::string touch = effect.attribute("touch").value(); !touch.empty()) {
    Node collider = root.append_child("Add");
    collider.append_attribute("type") = "BoxCollider";
    collider.append_attribute("size") = touch.c_str();
  }
  return toString(root);
}

// Both files go where the game looks for them, below the top folder that the source is in.
void writeEffect(Job& job, Node effect) {
  const std::string name = text(effect, "name");
  if (!name.starts_with(kPrefix)) fail("\"{}\" does not start with \"{}\"", name, kPrefix);
  const std::string top = job.name().substr(0, job.name().find('/') + 1);
  const std::string binary = "VoG_" + name.substr(kPrefix.size());
  try {
    job.write(top + "vogBinary/bin_" + binary + ".bytes", encodeEffect(effect));
  } catch (const engine::Error& error) {
    fail("{}: {}", name, error.what());
  }
  job.write(top + effectTemplatePath(name) + ".xml", templateFor(effect, binary));
}

const Converter kEffects(".effects.xml", [](Job& job) {
  const pugi::xml_document document = loadXml(job, job.name());
  for (const Node effect : document.document_element().children("Effect")) writeEffect(job, effect);
});

}  // namespace
}  // namespace packer
