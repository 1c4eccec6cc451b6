/*
 * Holds back repeated failure reports behind one flag shared by the whole process.
 */
#include "ZazorKit/session/KeychainAlert.h"

KeychainAlert& KeychainAlert::shared()
{
    static KeychainAlert alert;
    return alert;
}

void KeychainAlert::reportFailure()
{
    if (reported_)
        return;
    // Set before the signal, so a slot that reports again during failed() returns early.
    reported_ = true;
    Q_EMIT failed();
}
