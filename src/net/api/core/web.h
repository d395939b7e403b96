/*
 * Plain records for an invite code, a web page relay, text commands and a test exchange. In
 * positional JSON a member's place in FIELDS is its key, so reordering changes the format.
 */
#pragma once

#include "engine/prelude.h"

namespace proto {

struct InviteCodeEnterSendData {
  std::string inviteid;
  FIELDS(inviteid);
};

// Relays a web page's request under the game's session.
struct WebRequestSendData {
  std::string str;
  FIELDS(str);
};

struct WebRequestReceiveData {
  // The reader takes only a JSON string here; a nested object or a number is refused.
  std::string str;
  FIELDS(str);
};

struct WebRequestTemplateSendData {
  std::string proto;
  std::string data;
  FIELDS(proto, data);
};

struct WebRequestTemplateReceiveData {
  std::string proto;
  std::string data;
  FIELDS(proto, data);
};

struct AdminCmdSendData {
  std::string cmd;
  FIELDS(cmd);
};

struct AdminCmdReceiveData {
  std::string msg;
  FIELDS(msg);
};

struct TestInfo {
  int32_t test_int = 0;
  std::string test_string;
  FIELDS(test_int, test_string);
};

struct TestSendData {
  std::vector<TestInfo> test_data;
  FIELDS(test_data);
};

struct TestReceiveData {
  std::vector<TestInfo> test_data;
  FIELDS(test_data);
};

}  // namespace proto
