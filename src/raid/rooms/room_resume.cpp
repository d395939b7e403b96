/*
 * Turns the saved message bodies back into records with the room protocol's own decoder. The
 * bodies are saved without the line feed that ends a frame, so asFramed adds it before each
 * decode. The decoder reports failure as a text, and an empty one means success.
 */
#include "raid/rooms/room_resume.h"

namespace {

// A body as a frame carries it: each line ended by a line feed.
std::string asFramed(std::string_view body) { return fmt::format("{}\n", body); }

}  // namespace

RoomResume::Records RoomResume::read() const {
  Records records;
  if (const std::string error = room::decode(asFramed(start), records.start); !error.empty()) {
    throw Error(fmt::format("the saved room battle does not read: {}", error));
  }
  for (const std::string& body : members) {
    // The record is added before it is decoded; if that fails, the throw discards the whole local
    // result, so callers get no partial list.
    room::RoomMemberInfo& member = records.members.emplace_back();
    if (const std::string error = room::decode(asFramed(body), member); !error.empty()) {
      throw Error(fmt::format("a saved room member does not read: {}", error));
    }
  }
  return records;
}

RaceResume::Records RaceResume::read() const {
  Records records;
  room::TeamRaceRoomCountdownFinish race;
  if (const std::string error = room::decode(asFramed(start), race); !error.empty()) {
    throw Error(fmt::format("the saved race does not read: {}", error));
  }
  // Converted to the plain room form, so both kinds of resume give their start as the same type.
  records.start = race.startData();
  for (const std::string& body : members) {
    room::TmRaceRoomMemberInfo& member = records.members.emplace_back();
    if (const std::string error = room::decode(asFramed(body), member); !error.empty()) {
      throw Error(fmt::format("a saved race member does not read: {}", error));
    }
  }
  return records;
}
