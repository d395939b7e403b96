/*
 * Forwards sound and movie decoding to the codec library through its table of functions. The first
 * call loads the library, and later ones share the same table. Calls that open a file put its name
 * into a loading error.
 */
#include "engine/media/decoder.h"

#include "engine/io/native_library.h"
#include "engine/media/codec_library.h"

namespace engine {
namespace {

// Loaded by whichever thread needs it first.
const CodecLibrary& codecs() {
  // Other threads wait while the first one loads. If loading throws, the static stays unset and
  // the next call tries again.
  static const CodecLibrary* const library = [] {
    const auto entry = reinterpret_cast<const CodecLibrary* (*)()>(
        findNativeFunction(CodecLibrary::kName, CodecLibrary::kEntry));
    return entry();
  }();
  return *library;
}

// So that a program without its decoders says which file it could not read.
const CodecLibrary& codecsFor(std::string_view name) {
  try {
    return codecs();
  } catch (const Error& error) {
    fail("{}: {}", name, error.what());
  }
}

}  // namespace

Wave decodeWave(std::string_view bytes, std::string_view name) {
  return codecsFor(name).decodeWave(bytes, name);
}

// A stream exists only once the library has loaded, so this finds the table ready.
void VideoDecoder::Close::operator()(VideoStream* stream) const { codecs().closeVideo(stream); }

VideoDecoder::VideoDecoder(std::string_view bytes, std::string_view name)
    : m_stream(codecsFor(name).openVideo(bytes, name)) {}

int32_t VideoDecoder::width() const { return codecs().videoSize(*m_stream).x; }
int32_t VideoDecoder::height() const { return codecs().videoSize(*m_stream).y; }

bool VideoDecoder::advanceTo(double seconds) { return codecs().advanceTo(*m_stream, seconds); }

std::span<const uint8_t> VideoDecoder::takePicture() { return codecs().takePicture(*m_stream); }

}  // namespace engine
