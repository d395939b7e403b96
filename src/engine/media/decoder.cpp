#include "engine/media/decoder.h"

#include "engine/io/native_library.h"
#include "engine/media/codec_library.h"

namespace engine {
namespace {

// Loaded by whichever thread needs it first.
const CodecLibrary& codecs() {
  static const CodecLibrary* const library = [] {
    const auto entry = reinterpret_cast<const CodecLibrary* (*)()>(
        findNativeFunction(CodecLibrary::kName, CodecLibrary::kEntry));
    return entry();
  }();
  return *library;
}

}  // namespace

Wave decodeWave(std::string_view bytes, std::string_view name) {
  return codecs().decodeWave(bytes, name);
}

void VideoDecoder::Close::operator()(VideoStream* stream) const { codecs().closeVideo(stream); }

VideoDecoder::VideoDecoder(std::string_view bytes, std::string_view name)
    : m_stream(codecs().openVideo(bytes, name)) {}

int32_t VideoDecoder::width() const { return codecs().videoSize(*m_stream).x; }
int32_t VideoDecoder::height() const { return codecs().videoSize(*m_stream).y; }

bool VideoDecoder::advanceTo(double seconds) { return codecs().advanceTo(*m_stream, seconds); }

std::span<const uint8_t> VideoDecoder::takePicture() { return codecs().takePicture(*m_stream); }

}  // namespace engine
