/*
 * Registers the user buff table, whose class is defined wholly inline.
 */
#include "shared/masterdata/user_buff_table.h"

REGISTER_FIXED_TABLE(UserBuffDataContainer);
