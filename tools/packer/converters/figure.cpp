// NAME.figure.xml: a character's template, skeleton, meshes and motions, and for a commander the
// parts and the files that describe them. See docs/models.md.

#include "packer/figures/figure.h"

namespace packer {
namespace {

struct SlotInfo {
  std::string_view name;
  int partNumber;
};
// In the order of the slots.
constexpr SlotInfo kSlots[] = {{"Head", 20},   {"UpperBody", 30}, {"LowerBody", 40},
                               {"Weapon", 50}, {"AccHead", 60},   {"AccBack", 70},
                               {"AccHip", 80}, {"Face", 10}};

constexpr std::string_view kShadow = "models/chr_shadow";

// The common motions of a model, in the order of its motion table; a motion named
// "NNNN_<type>" is the table's entry for that type.
constexpr std::string_view kCommonMotions[] = {
    "stand",   "run",          "dash",         "brake",         "start_run",
    "wait",    "free",         "step_in",      "step_back",     "damage1",
    "damage2", "damage3",      "damage4",      "down",          "down_loop",
    "death",   "death_loop",   "revival",      "win",           "win_loop",
    "charge",  "trance_entry", "trance_break", "trance_effect", "summons_entry"};
constexpr size_t kFirstDamage = 9;
constexpr size_t kDamageCount = 4;
constexpr size_t kMotionDigits = 4;

// The entry of each common motion: clip name, motion number and event clip.
struct MotionTable {
  std::vector<std::string> clips = std::vector<std::string>(std::size(kCommonMotions));
  std::vector<std::string> numbers = std::vector<std::string>(std::size(kCommonMotions), "-1");
  std::vector<std::string> events = std::vector<std::string>(std::size(kCommonMotions));

  void add(const std::string& motionName, const std::string& clip, const std::string& event) {
    if (motionName.size() <= kMotionDigits + 1) return;
    const auto found =
        std::ranges::find(kCommonMotions, std::string_view(motionName).substr(kMotionDigits + 1));
    if (found == std::end(kCommonMotions)) return;
    const auto type = static_cast<size_t>(found - std::begin(kCommonMotions));
    if (!clips[type].empty()) return;
    clips[type] = clip;
    numbers[type] = fmt::format("{}", std::stoi(motionName.substr(0, kMotionDigits)));
    events[type] = event;
  }
  int damageCount() const {
    const auto damages = std::span(clips).subspan(kFirstDamage, kDamageCount);
    return static_cast<int>(std::ranges::count_if(damages, [](auto& c) { return !c.empty(); }));
  }
};

Node addElement(Node parent, const char* tag,
                std::initializer_list<std::pair<const char*, std::string>> attributes) {
  Node element = parent.append_child(tag);
  for (const auto& [name, value] : attributes) element.append_attribute(name) = value.c_str();
  return element;
}

void addList(Node parent, const char* field, const std::vector<std::string>& values) {
  Node list = addElement(parent, "Set", {{"field", field}});
  for (const std::string& value : values) addElement(list, "Item", {{"value", value}});
}

class FigureWriter {
 public:
  FigureWriter(Job& job, Node figure)
      : m_job(job), m_figure(figure), m_skeleton(figure.child("skeleton")) {}

  void writeCommander(int modelType) {
    const std::string variant = fmt::format("{:03}_{:02}", modelType / 100, modelType % 100);
    m_bundleKey = fmt::format("avt_{:03}", modelType / 100);
    m_folder = fmt::format("01_Character_Assets/player/{}/", m_bundleKey);

    std::string description;
    for (const Node part : m_figure.children("part")) description += writePart(part, variant);
    write(fmt::format("Model/avt_{}.csv", variant), description);

    const std::string skeleton = "Model/skl_" + variant;
    write(skeleton + ".glb", encodeGlb(m_skeleton, {}, {}));
    const std::string name = fmt::format("mdl_{}_000", variant);
    write(fmt::format("Model/{}P.xml", name),
          makeTemplate(name, skeleton, fmt::format("Motion/{}/", variant),
                       "ChrModel ChrEquipController"));
  }

  // A stage map: rigid shapes in the stage's folder, under a template for the battle field and
  // one for the flat battles and the explore field.
  void writeMap(int id) {
    const std::string folder = fmt::format("02_Map_Assets/Stage/Stage_{:05}/", id);
    const std::string mesh = fmt::format("{}mesh/st_{:05}", folder, id);
    // The map fills the screen behind the battle: drawn solid in one pass, it costs a window
    // half of what the outlined, blended character look would.
    m_job.write("bundles/" + mesh + ".glb",
                encodeGlb(Skeleton(), "mesh", buildSurfaces(m_figure.child("body"), Skeleton()),
                          kSceneryShader));
    for (const char* form : {"sb", "sf"}) {
      const std::string name = fmt::format("{}_{:05}", form, id);
      pugi::xml_document document;
      Node root = document.append_child("Object");
      root.append_attribute("name") = name.c_str();
      // The stage is tinted as a whole, and the shadows on it with it.
      root.append_attribute("component") = "MapRGBControl";
      addElement(root, "Include", {{"template", mesh}});
      for (const Node extra : m_figure.child("template").children()) root.append_copy(extra);
      m_job.write("bundles/" + folder + name + ".xml", toString(root));
    }
  }

  // Rigid pieces for templates written by hand: each <body name> becomes the mesh NAME in the
  // folder, solid and softly lit, for clips of the template to move.
  void writeScenery(const std::string& folder) {
    for (const Node body : m_figure.children("body")) {
      m_job.write("bundles/" + folder + text(body, "name") + ".glb",
                  encodeGlb(Skeleton(), "mesh", buildSurfaces(body, Skeleton()), kSceneryShader));
    }
  }

  // A treasure box of the explore field: its template is the box's name with "_pack", and the
  // model node the name with "_model".
  void writeTreasure(const std::string& name) {
    m_bundleKey = name;
    m_folder = "01_Character_Assets/treasure/";
    const std::string model = name + "_model";
    write(fmt::format("model/{}.glb", model),
          encodeGlb(m_skeleton, "base", buildSurfaces(m_figure.child("body"), m_skeleton)));
    write(name + "_pack.xml",
          makeTemplate(model, "model/" + model, fmt::format("motion/{}/", name), "ModelNodeList"));
  }

  void writeEnemy(const std::string& id) {
    m_bundleKey = id;
    m_folder = fmt::format("01_Character_Assets/enemy/{}/", id);
    write(fmt::format("model/{}.glb", id),
          encodeGlb(m_skeleton, "base", buildSurfaces(m_figure.child("body"), m_skeleton)));
    write(fmt::format("template/{}_pack.xml", id),
          makeTemplate(id, "model/" + id, "motion/", "ModelNodeList"));
  }

 private:
  // A character has three bundles: its clips, its models, and its texts.
  void write(const std::string& file, std::string_view bytes) {
    const bool isClip = file.ends_with(".anim");
    const std::string_view kind = isClip ? "anm" : file.ends_with(".glb") ? "mdl" : "txt";
    m_job.write(fmt::format("bundles/{}/chr/chr_{}_{}.dat/{}{}", isClip ? "main_n" : "main_c",
                            m_bundleKey, kind, m_folder, file),
                bytes);
  }

  // Parts beyond the basic ones share a bundle that the player can do without.
  void writePartFile(float firstId, const std::string& file, std::string_view bytes) {
    constexpr int kLastBasicPart = 50;
    if (firstId <= kLastBasicPart) return write(file, bytes);
    m_job.write(fmt::format("bundles/main_c/parts/{}.dat/{}{}", m_bundleKey, m_folder, file),
                bytes);
  }

  // Returns its line of the parts description, when it is a base part: one with the id 0.
  std::string writePart(Node part, const std::string& variant) {
    const std::string slotName = text(part, "slot");
    const auto slot = std::ranges::find(kSlots, slotName, &SlotInfo::name);
    if (slot == std::end(kSlots)) fail("there is no slot \"{}\"", slotName);
    const std::vector<float> ids = numbers(part, "ids");
    const auto fileOf = [&](std::string_view prefix, float id) {
      return fmt::format("{0:03}/{1}_{2}_{0:03}_{3:05}", slot->partNumber, prefix, variant,
                         int(id));
    };

    // A part that hangs on a node is rigid.
    const Skeleton skeleton = part.attribute("node") ? Skeleton() : m_skeleton;
    const std::string node = part.attribute("node") ? nodeName(text(part, "node")) : "";
    const std::string name = fmt::format("s_{:03}", slot->partNumber);
    const std::string model = fileOf("Model/prt", ids.at(0));
    writePartFile(ids[0], model + ".glb",
                  encodeGlb(skeleton, node.empty() ? name : "mesh", buildSurfaces(part, skeleton),
                            kToonShader, m_figure));
    for (const float id : ids) {
      writePartFile(ids[0], fileOf("Attributes/attr", id) + ".csv",
                    fmt::format("[MDL],{},{},{}\n", model, name, node));
    }
    if (ids[0] != 0) return {};
    return fmt::format("[PARTS],{},{}\n", slot - kSlots, fileOf("Attributes/attr", 0));
  }

  // The body clips play on the child `name`, the event clips on the root.
  std::string makeTemplate(const std::string& name, const std::string& model,
                           const std::string& motionFolder, const std::string& components) {
    pugi::xml_document document;
    Node root = document.append_child("Object");
    Node body =
        addElement(root, "Include",
                   {{"template", m_folder + model}, {"name", name}, {"component", components}});
    addElement(root, "Include",
               {{"template", std::string(kShadow)},
                {"scale", m_figure.attribute("shadow").as_string("1")}});
    Node events = addElement(addElement(root, "Add", {{"type", "ModelEvAnimData"}}), "Set",
                             {{"field", "info_list"}});

    MotionTable table;
    std::vector<std::string> residents;
    for (const Node motion : m_figure.children("motion")) {
      const std::string clip = "mot_" + text(motion, "name");
      table.add(text(motion, "name"), clip,
                motion.child("cue") ? "event_" + text(motion, "name") : "");
      write(motionFolder + clip + ".anim", encodeMotion(motion, m_figure, m_skeleton));
      if (motion.attribute("resident").as_bool())
        residents.push_back(m_folder + motionFolder + clip);
      if (!motion.child("cue")) continue;

      const std::string eventName = "event_" + text(motion, "name");
      addElement(events, "Item", {{"name", eventName}});
      Node eventClip = addElement(root, "Clip", {{"name", eventName}});
      for (const Node cue : motion.children("cue")) eventClip.append_copy(cue).set_name("Event");
    }
    if (!residents.empty()) {
      body.append_attribute("clips") = fmt::format("{}", fmt::join(residents, " ")).c_str();
    }
    Node motions = addElement(root, "Add",
                              {{"type", "ModelCmnAnimData"},
                               {"load_path", m_folder + motionFolder},
                               {"damage_anim_num", fmt::format("{}", table.damageCount())}});
    addList(motions, "mot", table.clips);
    addList(motions, "mot_idx", table.numbers);
    addList(motions, "ev", table.events);
    for (const Node extra : m_figure.child("template").children()) root.append_copy(extra);
    return toString(root);
  }

  Job& m_job;
  Node m_figure;
  Skeleton m_skeleton;
  std::string m_bundleKey;
  std::string m_folder;
};

const Converter kFigure(".figure.xml", [](Job& job) {
  forEachMember(job, [&](const std::string&, Node figure) {
    FigureWriter writer(job, figure);
    if (figure.attribute("enemy")) return writer.writeEnemy(text(figure, "enemy"));
    if (figure.attribute("treasure")) return writer.writeTreasure(text(figure, "treasure"));
    if (figure.attribute("scenery")) return writer.writeScenery(text(figure, "scenery"));
    if (figure.attribute("map")) return writer.writeMap(static_cast<int>(number(figure, "map")));
    writer.writeCommander(static_cast<int>(number(figure, "modelType")));
  });
});

}  // namespace
}  // namespace packer
