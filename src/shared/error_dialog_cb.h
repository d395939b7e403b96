#pragma once

#include "engine/prelude.h"

// What closing an error dialog does.
NAMED_ENUM(ERROR_DIALOG_CB, int32_t, GOTO_TITLE, GOTO_HOME, CLOSE);
