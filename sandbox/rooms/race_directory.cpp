/*
 * Places the team race's players into rooms and the rooms onto floors, and takes them away again.
 * A placement first looks for an open room that fits, and only then makes one through newRoom,
 * which enters it both in the room map and in its floor's list. drop undoes both entries together,
 * so a listed room's floor can be looked up by its floorid.
 */
#include "sandbox/rooms/race_directory.h"

namespace sandbox {

RaceDirectory::Place RaceDirectory::place(std::string_view pass) {
  for (auto& [roomid, room] : rooms) {
    const Floor& floor = floors.at(room.floorid);
    // The password must match exactly, so a player without one fits only a room whose pass is
    // empty. A computer's room has an empty pass too, and only its flag keeps players out of it.
    if (room.is_computer || floor.is_started || room.pass != pass || room.players >= kSeats) {
      continue;
    }
    ++room.players;
    return {.floorid = room.floorid, .roomid = roomid, .is_create = false};
  }
  const auto waiting = std::ranges::find_if(floors, [](const auto& each) {
    return !each.second.is_started && std::ssize(each.second.roomids) < kRoomsOnFloor;
  });
  const int64_t floorid = waiting != floors.end() ? waiting->first : ++m_last_floorid;
  const int64_t roomid = newRoom(floorid, std::string(pass), false);
  rooms.at(roomid).players = 1;
  return {.floorid = floorid, .roomid = roomid, .is_create = true};
}

int64_t RaceDirectory::addComputerRoom(int64_t floorid) { return newRoom(floorid, "", true); }

int64_t RaceDirectory::newRoom(int64_t floorid, std::string pass, bool is_computer) {
  const int64_t roomid = passes.nextRoomId();
  rooms[roomid] = {
      .roomid = roomid, .floorid = floorid, .pass = std::move(pass), .is_computer = is_computer};
  Floor& floor = floors[floorid];
  floor.floorid = floorid;
  floor.roomids.push_back(roomid);
  return roomid;
}

void RaceDirectory::leave(int64_t roomid) {
  if (Room* left = room(roomid); left && left->players > 0) --left->players;
}

void RaceDirectory::drop(int64_t roomid) {
  // The floor is found through the room's own record, so this lookup has to come before the erase.
  Floor* floor = floorOf(roomid);
  rooms.erase(roomid);
  if (!floor) return;
  std::erase(floor->roomids, roomid);
  const bool is_raced = std::ranges::any_of(floor->roomids, [this](int64_t each) {
    const Room* other = room(each);
    return other && !other->is_computer;
  });
  if (is_raced) return;
  // Only computer rooms can be left here, and they go with the floor.
  for (const int64_t each : floor->roomids) rooms.erase(each);
  const int64_t floorid = floor->floorid;
  floors.erase(floorid);
}

RaceDirectory::Room* RaceDirectory::room(int64_t roomid) {
  const auto found = rooms.find(roomid);
  return found == rooms.end() ? nullptr : &found->second;
}

RaceDirectory::Floor* RaceDirectory::floorOf(int64_t roomid) {
  const Room* at = room(roomid);
  if (!at) return nullptr;
  const auto found = floors.find(at->floorid);
  return found == floors.end() ? nullptr : &found->second;
}

}  // namespace sandbox
