#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "net/room/room_wire.h"
#include "net/room/tbp_client.h"

// Hands a record to a room client as though its frame had come over the link: the client's own
// handler reads it.
template <room::Message M>
void arrive(room::TbpClient& link, const M& record) {
  link.takeBytes(fmt::format("{}{{\n", M::kName));
  std::string body = room::encode(record).value_or("");
  // A record whose last field takes the rest of the body keeps the comma before an empty rest.
  if constexpr (room::wire::TakesRest<M>) {
    if (static_cast<size_t>(std::ranges::count(body, ',')) + 1 < engine::flatWidth(record)) {
      body += ',';
    }
  }
  std::string_view rest = body;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    link.takeBytes(fmt::format("{}\n", rest.substr(0, end)));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  link.takeBytes("}\n");
}

// Hears each frame of a message that arrives over a link, read into its record, just before the
// client's own handler takes it. It listens on the link's verbose lines, which name every whole
// frame; an earlier sink there goes on hearing them.
template <room::Message M>
void hearArrivals(room::TbpClient& link, std::function<void(const M&)> heard) {
  link.DebugLogPrinter = [previous = std::move(link.DebugLogPrinter),
                          heard = std::move(heard)](std::string_view line) {
    if (previous) previous(line);
    constexpr std::string_view kHead = "method_name[";
    constexpr std::string_view kBody = "], csvdata[";
    const size_t split = line.find(kBody);
    if (!line.starts_with(kHead) || !line.ends_with(']') || split == std::string_view::npos) return;
    if (line.substr(kHead.size(), split - kHead.size()) != M::kName) return;
    std::string_view body = line.substr(split + kBody.size());
    body.remove_suffix(1);
    M record;
    if (room::decode(body, record).empty()) heard(record);
  };
}
