#pragma once

class QCoreApplication;

// A diagnostic for an idle program: with ZAZOR_TIMER_CENSUS=<seconds> in the
// environment, every timer event, paint and posted deferred call delivered
// after that many seconds is counted by its receiver (class, name and the
// parent's class), and the table goes to standard error twenty seconds
// later (or when the program quits before). Without the variable nothing is installed.
namespace TimerCensus {

void installFromEnvironment(QCoreApplication& app);

}  // namespace TimerCensus
