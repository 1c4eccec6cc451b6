#pragma once

// The exit codes of the command line's verbs, as `--help` lists them: a
// script can tell a saved task or payment from each way of saving nothing.
namespace VerbExit {

// The task or payment is saved.
constexpr int done = 0;
// Nothing saved: the queue is full, or a file could not be read or written.
constexpr int notSaved = 1;
// Nothing saved: the command line was refused (its message says why).
constexpr int refused = 2;
// Nothing saved: the program has not been set up for it yet (never opened
// with an account, signed out, finance off, no account to record on).
constexpr int notSetUp = 3;
// Nothing to save, as meant: not a payment, already recorded, or recorded
// from another source.
constexpr int nothingToRecord = 4;

}  // namespace VerbExit
