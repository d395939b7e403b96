#pragma once

#include "net/api/json.h"
#include "net/api/proto_gen.h"

namespace proto {

// One row of the method table, for code that treats all APIs alike.
struct Method {
  struct Side {
    const JsonType* type;
    const std::type_info* record;
    JsonStyle style;
    std::shared_ptr<void> (*make)();
    JsonDialect dialect = JsonDialect::Common;

    std::string write(const void* record) const { return writeJson(*type, record, style); }
    std::shared_ptr<void> read(std::string_view text) const;
    // As a server reads a request: see `readJsonExactly`.
    std::shared_ptr<void> readExactly(std::string_view text) const;
  };

  PROTO_METHOD_DEF id;
  std::string_view name;
  Side request;
  // Without a type for a bare reply.
  Side reply;
  void (*raiseHook)(ProtoGen& dispatcher, const std::shared_ptr<void>& record,
                    const CommonReceiveData& cmndata);
};

std::span<const Method> methods();
const Method& methodOf(PROTO_METHOD_DEF id);

}  // namespace proto
