#pragma once

namespace engine {

// Gives the room that freed memory left back to the system. A replacing load of scenes does so
// before it opens its scene; a screen that has loaded what it shows frees its loading's buffers
// too.
void releaseFreedMemory();

}  // namespace engine
