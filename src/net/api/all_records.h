#pragma once

// For the code that serves every API. Anything else includes just the families that it uses.

#include "net/api/core/friends.h"
#include "net/api/core/home.h"
#include "net/api/core/libbattle.h"
#include "net/api/core/missions.h"
#include "net/api/core/popup.h"
#include "net/api/core/profile.h"
#include "net/api/core/session.h"
#include "net/api/core/user_buff.h"
#include "net/api/core/web.h"
#include "net/api/records/envelope.h"
