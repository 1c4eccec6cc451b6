#pragma once

#include "api/client/AnswerMember.h"

// The acknowledgement {"ok": …} of finance deletions and of declining or
// leaving a share. It must be there, but a false is the work done all the
// same: nothing was left to delete or to leave.
using FinanceDeleted = AnswerMember<"ok", bool>;

// The same acknowledgement as the share operations name it.
using FinanceShareOK = FinanceDeleted;
