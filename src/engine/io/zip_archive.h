#pragma once

#include "engine/core/error.h"

struct zip;
struct zip_source;

// The container of bundles and sound archives. The packer compiles this file too.
namespace engine {

// The bytes of an archive of these files, by path. The same files always give the same bytes.
std::string packZip(const std::map<std::string, std::string>& files);

// Takes over the source. Throws an error that starts with `name`.
zip* openZip(zip_source* source, int flags, std::string_view name);

}  // namespace engine
