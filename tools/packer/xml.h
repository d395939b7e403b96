#pragma once

#include <pugixml.hpp>

#include "engine/templates/parameters.h"
#include "packer/packer.h"

namespace packer {

using engine::Parameters;
using Node = pugi::xml_node;

// Reads an XML or SVG source and expands its include, let, define, repeat and if.
pugi::xml_document loadXml(Job& job, const std::string& source, const Parameters& parameters = {});

// The job's source, expanded once for each <member name="..."/> under its root, with the member's
// attributes as parameters. A source without members is a family of one, named for the file.
// `convert` gets the output's path without a suffix, and runs on several threads.
void forEachMember(Job& job,
                   const std::function<void(const std::string& path, Node root)>& convert);

// Attributes. One that is malformed, or absent and without a fallback, is an error.
std::string text(Node node, const char* attribute);
float number(Node node, const char* attribute, std::optional<float> fallback = {});
// Separated by spaces; none when the attribute is absent.
std::vector<float> numbers(Node node, const char* attribute);
std::vector<std::string> words(std::string_view text);

std::string toString(Node node);

}  // namespace packer
