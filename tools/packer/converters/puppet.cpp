// NAME.puppet.xml becomes the files of bundles/Puppet/NAME/ and the puppet's still pictures.
// docs/puppets.md describes the source.

#include "packer/picture.h"

namespace packer {
namespace {

// Fixed, so that writeTexture can lengthen the page without moving the pixels already set.
constexpr int kPageWidth = 2048;
// Clear pixels around each layer, so that its edges are filtered softly.
constexpr int kMargin = 2;

// `node` is a handle into the source document: the attributes that writeTexture sets on it show up
// when writeModel copies the tree.
struct Layer {
  Node node;
  Picture picture{0, 0};
  // Of its picture in the canvas, in pixels.
  int left = 0;
  int top = 0;
};

// Shapes are drawn and then taken out of the model; a `drive` is never drawn and stays in it.
bool isShape(Node node) { return std::string_view(node.name()) != "drive"; }

// Goes down through the groups in document order. A layer that already has an `area` is neither
// drawn nor packed, but writeModel still copies it as it stands.
void collectLayers(Node parent, std::vector<Layer>& layers) {
  for (const Node child : parent.children()) {
    const std::string_view tag = child.name();
    if (tag == "group") collectLayers(child, layers);
    if (tag == "layer" && !child.attribute("area")) layers.push_back({child});
  }
}

// Nothing is checked here: the caller must see that the area lies within both pictures.
void copyArea(const Picture& from, int left, int top, int width, int height, Picture& to, int x,
              int y) {
  for (int row = 0; row < height; ++row)
    std::copy_n(&from.at(left, top + row), width, &to.at(x, y + row));
}

// Cuts the layer down to its visible pixels plus the margin, kept within the canvas. `right` and
// `bottom` are one past the last pixel: with pixels from x = 10 to 19, left is 10 and right 20, so
// layer.left becomes 8 and the width 22 - 8 = 14.
void crop(const Picture& whole, Layer& layer) {
  int left = whole.width, top = whole.height, right = 0, bottom = 0;
  for (int y = 0; y < whole.height; ++y) {
    for (int x = 0; x < whole.width; ++x) {
      if (whole.at(x, y)[3] == 0) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = y + 1;
    }
  }
  // `right` is at least 1 once a pixel with any alpha was seen, so 0 means that nothing was drawn.
  if (right == 0) fail("the layer \"{}\" is empty", layer.node.attribute("id").value());
  layer.left = std::max(left - kMargin, 0);
  layer.top = std::max(top - kMargin, 0);
  const int width = std::min(right + kMargin, whole.width) - layer.left;
  const int height = std::min(bottom + kMargin, whole.height) - layer.top;
  layer.picture = Picture(width, height);
  copyArea(whole, layer.left, layer.top, width, height, layer.picture, 0, 0);
}

// An empty list still gives a valid pair of brackets.
std::string jsonList(const std::vector<std::string>& items) {
  return fmt::format("[\n    {}]", fmt::join(items, ",\n    "));
}

// An element's attributes as a JSON object. Its `file` lies in the folder.
std::string jsonObject(Node node, const std::string& folder) {
  std::vector<std::string> members;
  for (const auto attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    const std::string value = (name == "file" ? folder : "") + attribute.value();
    // The fade_ attributes go in as bare JSON numbers, so their text must be one; the rest become
    // strings. Empty attributes are left out.
    const char* quote = name.starts_with("fade_") ? "" : "\"";
    if (!value.empty()) members.push_back(fmt::format("\"{0}\": {1}{2}{1}", name, quote, value));
  }
  return fmt::format("{{{}}}", fmt::join(members, ", "));
}

// Draws from the source tree and also edits it on the way to the model, which is why the steps of
// write() have a fixed order.
class PuppetWriter {
 public:
  PuppetWriter(Job& job, const std::string& name, Node root)
      : m_job(job), m_name(name), m_folder("Puppet/" + name + "/"), m_root(root) {
    const std::vector<float> size = numbers(root, "size");
    if (size.size() != 2) fail("a puppet needs size=\"WIDTH HEIGHT\"");
    // In the form of a view, so that draw() takes the whole canvas like any other.
    m_canvas = {0, 0, size[0], size[1]};
    collectLayers(root, m_layers);
  }

  void write() {
    // The stills come first: they need the shapes and `looks` that writeModel removes, and the
    // layers in document order, which writeTexture changes.
    for (const Node still : m_root.children("still")) writeStill(still);
    for (const Node file : m_root.children("file"))
      put(text(file, "name"), toString(file.first_child()));
    writeTexture();
    // After the texture, since the model carries the `area` and `pixels` noted there.
    writeModel();
    writeSetting();
  }

 private:
  void put(const std::string& file, std::string_view bytes) {
    m_job.write("bundles/" + m_folder + file, bytes);
  }

  // `view` is the left, top, width and height of what shows.
  Picture draw(const std::vector<Node>& layers, const std::vector<float>& view, float scale) const {
    pugi::xml_document document;
    Node svg = document.append_child("svg");
    svg.append_attribute("width") = view.at(2);
    svg.append_attribute("height") = view.at(3);
    // The shapes may refer to these by id, so each drawing gets its own copy.
    for (const Node defs : m_root.children("defs")) svg.append_copy(defs);
    Node figure = svg.append_child("g");
    // Brings the corner of the view to the origin: a view of "100 50 400 300" moves the figure by
    // -100 and -50.
    figure.append_attribute("transform") =
        fmt::format("translate({} {})", -view[0], -view[1]).c_str();
    figure.append_attribute("stroke-linejoin") = "round";
    figure.append_attribute("stroke-linecap") = "round";
    for (const Node layer : layers) {
      for (const Node child : layer.children()) {
        if (isShape(child)) figure.append_copy(child);
      }
    }
    return drawSvg(svg, scale);
  }

  void writeStill(Node still) {
    const std::string look = text(still, "look");
    std::vector<Node> shown;
    for (const Layer& layer : m_layers) {
      const auto looks = layer.node.attribute("looks");
      // A layer without `looks` shows in every still.
      if (!looks || std::ranges::count(words(looks.value()), look)) shown.push_back(layer.node);
    }
    // Layers of equal order, 0 by default, keep their document order, the later one on top.
    std::ranges::stable_sort(shown, {}, [](Node layer) { return number(layer, "order", 0); });
    const std::vector<float> view = numbers(still, "view");
    // Pixels per canvas unit: a still 600 wide of a view 300 wide is drawn at 2.
    const Picture picture = draw(shown, view, number(still, "width") / view.at(2));
    m_job.write("bundles/" + text(still, "path") + ".png", encodePng(picture));
  }

  // Sets the layers in rows, and notes in each where it lies.
  void writeTexture() {
    const float scale = number(m_root, "scale", 1);
    // The tasks only read the shared document, and each changes just its own layer, so they can
    // run side by side.
    parallelFor(m_layers.size(),
                [&](size_t i) { crop(draw({m_layers[i].node}, m_canvas, scale), m_layers[i]); });
    // Tallest first: the first layer of a row sets its height and no later one exceeds it.
    std::ranges::stable_sort(m_layers, std::greater(), [](auto& l) { return l.picture.height; });

    Picture page(kPageWidth, 0);
    int x = 0, y = 0;
    for (Layer& layer : m_layers) {
      const int width = layer.picture.width, height = layer.picture.height;
      if (width > kPageWidth) fail("a layer is wider than {} pixels", kPageWidth);
      // page.height is the bottom of the current row here. After a layer 1500 wide, one of 700
      // would end at 1502 + 700 = 2202, past 2048, and starts a new row.
      if (x + width > kPageWidth) x = 0, y = page.height + kMargin;
      page.height = std::max(page.height, y + height);
      // The width stays the same, so the new rows are added at the end and the earlier pixels keep
      // their places.
      page.pixels.resize(size_t(page.width) * page.height);
      copyArea(layer.picture, 0, 0, width, height, page, x, y);

      // In canvas units, whatever the scale: at scale 2 a layer at pixel 8 has its left edge at 4.
      // `pixels` is the place on the page, unscaled.
      const std::array area{layer.left / scale, layer.top / scale, width / scale, height / scale};
      layer.node.append_attribute("area") = fmt::format("{}", fmt::join(area, " ")).c_str();
      layer.node.append_attribute("pixels") =
          fmt::format("{} {} {} {}", x, y, width, height).c_str();
      x += width + kMargin;
    }
    put("texture_00.png", encodePng(page));
  }

  void writeModel() {
    // Only the drawn layers are stripped; what is left of each is its attributes and drives.
    for (Layer& layer : m_layers) {
      layer.node.remove_attribute("looks");
      while (const Node shape = layer.node.find_child(isShape)) layer.node.remove_child(shape);
    }
    pugi::xml_document document;
    Node model = document.append_child("puppet");
    model.append_copy(m_root.attribute("size"));
    for (const Node child : m_root.children()) {
      const std::string_view tag = child.name();
      if (tag == "parameter" || tag == "group" || tag == "layer") model.append_copy(child);
    }
    put(m_name + ".moc", toString(model));
  }

  std::string listOf(Node parent, const char* tag) const {
    std::vector<std::string> items;
    for (const Node child : parent.children(tag)) items.push_back(jsonObject(child, m_folder));
    return jsonList(items);
  }

  void writeSetting() {
    const Node setting = m_root.child("setting");
    std::vector<std::string> members{
        fmt::format(R"("name": "{0}", "model": "{1}{0}.moc")", m_name, m_folder),
        fmt::format(R"("textures": ["{}texture_00.png"])", m_folder),
        "\"hit_areas\": " + listOf(setting, "hitArea"),
        "\"expressions\": " + listOf(setting, "expression")};
    // Each attribute of the setting names a file of the puppet's folder, and becomes a member of
    // the same name.
    for (const auto file : setting.attributes()) {
      members.push_back(fmt::format(R"("{}": "{}{}")", file.name(), m_folder, file.value()));
    }
    std::vector<std::string> groups;
    for (const Node group : setting.children("motions")) {
      groups.push_back(fmt::format("\"{}\": {}", text(group, "group"), listOf(group, "entry")));
    }
    members.push_back(fmt::format("\"motions\": {{\n  {}}}", fmt::join(groups, ",\n  ")));
    const std::string name = m_root.attribute("settingName").as_string(m_name.c_str());
    put(name + ".model.json", fmt::format("{{\n  {}\n}}\n", fmt::join(members, ",\n  ")));
  }

  Job& m_job;
  std::string m_name;
  std::string m_folder;
  Node m_root;
  std::vector<float> m_canvas;
  std::vector<Layer> m_layers;
};

const Converter kPuppet(".puppet.xml", [](Job& job) {
  forEachMember(job, [&](const std::string& path, Node root) {
    PuppetWriter(job, stemOf(path), root).write();
  });
});

}  // namespace
}  // namespace packer
