#pragma once

#include "api/client/Acknowledgement.h"

// The acknowledgement {"ok": …} of finance deletions and of declining or
// leaving a share.
using FinanceDeleted = Acknowledgement<"ok">;

// The same acknowledgement as the share operations name it.
using FinanceShareOK = FinanceDeleted;
