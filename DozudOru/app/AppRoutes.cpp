/*
 * Calls the install function of each included route module in turn, keeping no state here and
 * handing no result back.
 */
#include "DozudOru/app/AppRoutes.h"

#include "DozudOru/booking/pages/BookingPagesRoute.h"
#include "DozudOru/calendar/polls/DatePollRoute.h"
#include "DozudOru/feedback/FeedbackRoute.h"
#include "DozudOru/finance/FinanceRoute.h"
#include "DozudOru/goals/GoalsRoute.h"
#include "DozudOru/guests/GuestsRoute.h"
#include "DozudOru/habits/HabitsRoute.h"
#include "DozudOru/itemcard/ItemCardRoute.h"
#include "DozudOru/talk/conversation/TalkThreadRoute.h"

// Must stay ahead of showMain in the DozudOruApp constructor; a further route module needs both
// its include and its call here.
void AppRoutes::install()
{
    ItemCardRoute::install();
    BookingPagesRoute::install();
    DatePollRoute::install();
    HabitsRoute::install();
    FinanceRoute::install();
    FeedbackRoute::install();
    GoalsRoute::install();
    TalkThreadRoute::install();
    GuestsRoute::install();
}
