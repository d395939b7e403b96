/*
 * Resolves a function by name through `dlopen` and `dlsym`; the handle is not closed, so the
 * address stays valid. `RTLD_NOW` makes a library with unresolved symbols fail here rather than at
 * a later call.
 */
#include "engine/io/native_library.h"

#include <dlfcn.h>

#include "engine/core/error.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine {

void* findNativeFunction(std::string_view library, const char* function) {
  const std::string file = fmt::format("lib{}.so", library);
  void* handle = dlopen(joinPath(Paths::program(), file).c_str(), RTLD_NOW);
  if (!handle) handle = dlopen(file.c_str(), RTLD_NOW);
  if (!handle) fail("{} is not supported: {}", function, dlerror());

  void* address = dlsym(handle, function);
  if (!address) fail("{} is not supported: {} lacks it", function, file);
  return address;
}

}  // namespace engine
