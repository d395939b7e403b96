/*
 * Loads XML sources while carrying out the directives in them, and reads typed values from the
 * resulting nodes. An Expander walks the parsed source and copies it into a new document, passing
 * down a Scope that holds the parameters, the current file and the use being expanded. Files are
 * read through the Job, so includes become dependencies of it. forEachMember expands the same
 * source again for each member, with that member's attributes as starting parameters.
 */
#include "packer/xml.h"

#include <charconv>
#include <filesystem>
#include <list>
#include <random>
#include <sstream>

namespace packer {
namespace {

// Limits uses and includes inside one another; ordinary nested elements do not count.
constexpr int kMaxNesting = 32;

// Shadows lean towards violet and lights towards cream, as a painter would mix them.
void addTones(const std::string& name, Parameters& parameters) {
  const std::string color = parameters[name];
  uint32_t rgb = 0;
  const char* end = color.data() + color.size();
  // Parsing starts after the first character and must reach the end, so "#12345g" fails at the g.
  // An unset parameter is empty and fails by its length.
  if (color.size() != 7 || std::from_chars(color.data() + 1, end, rgb, 16).ptr != end) {
    fail("{} must be a colour of six digits, not \"{}\"", name, color);
  }
  // share is the weight of the other colour. A red of 80 mixed with ff at 0.45 gives 128 + 0.45 *
  // 127 = 185.15, written as b9.
  const auto mix = [rgb](uint32_t other, float share) {
    std::string mixed = "#";
    for (const int shift : {16, 8, 0}) {
      const float channel =
          std::lerp(float(rgb >> shift & 0xff), float(other >> shift & 0xff), share);
      mixed += fmt::format("{:02x}", std::lround(channel));
    }
    return mixed;
  };
  parameters[name + "Light"] = mix(0xfffbee, 0.45f);
  parameters[name + "Dark"] = mix(0x2c1650, 0.33f);
  parameters[name + "Line"] = mix(0x180a26, 0.74f);
}

// Copies a source into a document, carrying out the directives in it.
class Expander {
 public:
  explicit Expander(Job& job) : m_job(job) {}

  pugi::xml_document expand(const std::string& source, const Parameters& parameters) {
    pugi::xml_document result;
    Scope scope{.parameters = parameters, .file = source};
    copy(result, parse(source), scope);
    return result;
  }

 private:
  // Where a scope is copied, changes to its parameters end with the copy; where it is passed by
  // reference, they reach the siblings that follow.
  struct Scope {
    Parameters parameters;
    std::string file;
    // The use of the defined tag whose body this is, and the scope around that use.
    Node use;
    // Points into the stack frame of the caller of use, which outlives the expansion of the body.
    const Scope* outer = nullptr;
    int depth = 0;
  };

  Node parse(const std::string& source) {
    const std::string bytes = m_job.read(source);
    // Definitions and scopes hold nodes of these documents, so the documents must live as long as
    // the Expander. A list does not move its elements as it grows.
    pugi::xml_document& document = m_documents.emplace_back();
    const auto parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
      const auto line = 1 + std::ranges::count(bytes.substr(0, parsed.offset), '\n');
      fail("{}:{}: {}", source, line, parsed.description());
    }
    return document.document_element();
  }

  static std::string value(Node node, const char* attribute, const Scope& scope) {
    return engine::substitute(node.attribute(attribute).value(), scope.parameters);
  }

  // Values are worked out in one scope and stored in the other. When both are the same, as for a
  // let, an attribute can use those before it.
  static void assign(Node node, const Scope& from, Scope& to, std::string_view except = "") {
    for (const auto attribute : node.attributes()) {
      if (attribute.name() == except) continue;
      to.parameters[attribute.name()] = value(node, attribute.name(), from);
    }
  }

  static void assignMissing(Node node, Scope& scope) {
    for (const auto attribute : node.attributes()) {
      // emplace leaves a parameter that is already set alone, so callers can override defaults.
      scope.parameters.emplace(attribute.name(), value(node, attribute.name(), scope));
    }
  }

  static bool isSkipped(Node node, const Scope& scope) {
    if (!node.attribute("if")) return false;
    const std::string condition = value(node, "if", scope);
    return condition.empty() || condition == "0" || condition == "false";
  }

  void copyChildren(Node into, Node from, Scope& scope) {
    // A tag that uses itself, or a file that includes itself, raises the depth each time and ends
    // here instead of overflowing the stack.
    if (scope.depth > kMaxNesting) fail("{}: <{}> refers to itself", scope.file, from.name());
    for (const Node child : from.children()) copy(into, child, scope);
  }

  // Directives are tested before definitions, so a defined tag named like one can only be reached
  // through apply.
  void copy(Node into, Node node, Scope& scope) {
    const std::string_view tag = node.name();
    if (node.type() != pugi::node_element) {
      const std::string content = engine::substitute(node.value(), scope.parameters);
      // CDATA also ends up as plain text, which is escaped when printed.
      into.append_child(pugi::node_pcdata).set_value(content.c_str());
    } else if (isSkipped(node, scope)) {
      return;
    } else if (tag == "let") {
      assign(node, scope, scope, "if");
    } else if (tag == "default") {
      assignMissing(node, scope);
    } else if (tag == "tones") {
      for (const std::string& name : words(value(node, "of", scope)))
        addTones(name, scope.parameters);
    } else if (tag == "apply") {
      use(into, node, value(node, "tag", scope), scope);
    } else if (tag == "define") {
      // Definitions are not scoped: one holds from here on, even outside the file that made it,
      // and a later one with the same tag replaces it. The file is kept so that includes in the
      // body resolve against it.
      m_definitions[text(node, "tag")] = {node, scope.file};
    } else if (tag == "include") {
      include(into, node, scope);
    } else if (tag == "repeat") {
      repeat(into, node, scope);
    } else if (tag == "slot" && scope.outer) {
      // The content of a use sees the parameters of the place where it was written, not those of
      // the definition. Working on a copy keeps its lets from reaching the caller.
      Scope outer = *scope.outer;
      copyChildren(into, scope.use, outer);
    } else if (m_definitions.contains(node.name())) {
      use(into, node, node.name(), scope);
    } else {
      copyElement(into, node, scope);
    }
  }

  // Takes the scope by value, so a let inside an element ends with that element.
  void copyElement(Node into, Node node, Scope scope) {
    Node element = into.append_child(node.name());
    for (const auto attribute : node.attributes()) {
      if (attribute.name() == std::string_view("if")) continue;
      element.append_attribute(attribute.name()) = value(node, attribute.name(), scope).c_str();
    }
    copyChildren(element, node, scope);
  }

  void include(Node into, Node node, Scope& scope) {
    const std::string href = value(node, "href", scope);
    // A leading slash means the content root, otherwise the path starts at the including file's
    // folder. From "a/b.xml", "../c.xml" becomes "a/../c.xml" and is normalised to "c.xml".
    const std::string path = href.starts_with('/') ? href.substr(1) : folderOf(scope.file) + href;
    assign(node, scope, scope, "href");
    const std::string includer =
        std::exchange(scope.file, std::filesystem::path(path).lexically_normal().string());
    ++scope.depth;
    // Only the children of the included root are copied, not the root itself. They share this
    // scope, so lets and definitions in the file stay in force after the include.
    copyChildren(into, parse(scope.file), scope);
    --scope.depth;
    scope.file = includer;
  }

  void repeat(Node into, Node node, const Scope& scope) {
    std::vector<std::string> values = words(value(node, "values", scope));
    const int from = std::atoi(value(node, "from", scope).c_str());
    const int count = std::atoi(value(node, "count", scope).c_str());
    // Counted values follow the listed ones: values "a b", from 3 and count 2 give a, b, 3, 4.
    for (int i = 0; i < count; ++i) values.push_back(std::to_string(from + i));

    const std::string variable = node.attribute("var").as_string("i");
    // The seed is fixed, 0 if none is given, so the same source gives the same numbers in every
    // run.
    std::mt19937 random(std::atoi(value(node, "seed", scope).c_str()));
    for (size_t index = 0; index < values.size(); ++index) {
      // A fresh copy for each turn, so lets do not carry over to the next.
      Scope inner = scope;
      for (const char* suffix : {"_a", "_b", "_c"}) {
        inner.parameters[variable + suffix] = fmt::format("0.{:03}", random() % 1000);
      }
      inner.parameters[variable] = values[index];
      inner.parameters[variable + "_index"] = std::to_string(index);
      // Pads to two characters: "7" becomes "07", while "12" stays.
      inner.parameters[variable + "_00"] = fmt::format("{:0>2}", values[index]);
      copyChildren(into, node, inner);
    }
  }

  void use(Node into, Node node, const std::string& tag, const Scope& scope) {
    if (!m_definitions.contains(tag)) fail("{}: <{}> is not defined", scope.file, tag);
    const auto [definition, file] = m_definitions.at(tag);
    Scope inner{scope.parameters, file, node, &scope, scope.depth + 1};
    // The order sets the precedence. With size 5 around the use and size 2 on the definition, the
    // body sees 2, unless the use itself gives a size, which then wins. Both are worked out in the
    // scope around the use.
    assign(definition, scope, inner, "tag");
    assign(node, scope, inner);
    copyChildren(into, definition, inner);
  }

  Job& m_job;
  std::list<pugi::xml_document> m_documents;
  std::map<std::string, std::pair<Node, std::string>> m_definitions;
};

}  // namespace

pugi::xml_document loadXml(Job& job, const std::string& source, const Parameters& parameters) {
  return Expander(job).expand(source, parameters);
}

void forEachMember(Job& job, const std::function<void(const std::string&, Node)>& convert) {
  const pugi::xml_document family = loadXml(job, job.name());
  // Members are taken from the expanded document, so a repeat can produce them.
  const auto children = family.document_element().children("member");
  const std::vector<Node> members(children.begin(), children.end());
  if (members.empty()) return convert(job.output(""), family.document_element());

  // convert is called from several threads at once. Each call has its own document, and the Job
  // guards its record with a lock.
  parallelFor(members.size(), [&](size_t index) {
    Parameters parameters;
    for (const auto attribute : members[index].attributes()) {
      parameters[attribute.name()] = attribute.value();
    }
    const pugi::xml_document document = loadXml(job, job.name(), parameters);
    while (document.document_element().remove_child("member")) continue;
    // The name is relative to the source's folder and may leave it: "../c" in "a/b.xml" gives "c".
    const std::filesystem::path path = folderOf(job.name()) + text(members[index], "name");
    convert(path.lexically_normal().string(), document.document_element());
  });
}

std::string text(Node node, const char* attribute) {
  if (!node.attribute(attribute)) fail("<{}> needs the attribute {}", node.name(), attribute);
  return node.attribute(attribute).value();
}

float number(Node node, const char* attribute, std::optional<float> fallback) {
  // The fallback is for a missing attribute only; one that is present but empty fails below.
  if (fallback && !node.attribute(attribute)) return *fallback;
  const std::vector<float> values = numbers(node, attribute);
  if (values.size() != 1) fail("<{}> needs one number as {}", node.name(), attribute);
  return values[0];
}

std::vector<float> numbers(Node node, const char* attribute) {
  std::vector<float> values;
  for (const std::string& word : words(node.attribute(attribute).value())) {
    const char* end = word.data() + word.size();
    // Parses into the element just added. The whole word has to be used up, so "12px" fails. A
    // missing attribute gives an empty list.
    const auto parsed = std::from_chars(word.data(), end, values.emplace_back());
    if (parsed.ec != std::errc() || parsed.ptr != end) {
      fail("<{}>: \"{}\" in {} is not a number", node.name(), word, attribute);
    }
  }
  return values;
}

std::vector<std::string> words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> found;
  for (std::string word; stream >> word;) found.push_back(word);
  return found;
}

std::string toString(Node node) {
  std::ostringstream stream;
  // Raw format adds no indentation or line breaks, which could otherwise show up in text.
  node.print(stream, "", pugi::format_raw);
  return stream.str();
}

}  // namespace packer
