#pragma once

#include "fx/runtime/objects/object.h"
#include "fx/runtime/zob_fx.h"

namespace zorbe {

// An effect that is read from a binary effect file: `BinaryData`, or else the one of `BinaryName`.
class zobFXBinary : public zobFX {
 public:
  uint32_t GetStamp() const override { return m_stamp; }

 protected:
  bool IB() override;
  // With built-in data: the emitter of that identifier, with these children.
  virtual std::unique_ptr<zobFXObject> O(uint16_t id, std::vector<zobFXChild> children);

  // Each reports a malformed record as an error; what it had read before stays.
  void ParseData(zobMemReader& reader);
  // The body and the plug tree. A malformed tree leaves no plugs.
  void Parse(zobMemReader& reader);

 private:
  class PlugParser;

  bool ParseDataRecord(zobMemReader& reader);
  void ParseBody(zobMemReader& reader);
  void ReportDamage(std::string_view step, const zobMemReader& reader, const Error& error) const;

  uint32_t m_stamp = 0;
  uint32_t m_fx_version = 0;
  uint32_t m_data_version = 0;
  COMPONENT(zobFXBinary, zobFX);
};

// The base of an effect whose data is built into the program. It still prefers a file with a newer
// stamp than its `GetStamp`. Its `IS` calls `_init`.
class zobFXScript : public zobFXBinary {
 public:
  zobFXScript();

 protected:
  // From the name block and the effect block, or from both as one Base64 text.
  void _init(std::string_view r, std::string_view d);
  void _init(std::string_view base64_str);

 private:
  static std::vector<std::string> _name(zobMemReader& reader, size_t len);
  void Install(zobMemReader& names, zobMemReader& effect);
};

}  // namespace zorbe
