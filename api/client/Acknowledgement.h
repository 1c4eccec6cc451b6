#pragma once

#include <QtCore/QAnyStringView>

// Fails the operation as an APIError ("not_acknowledged") when the service
// confirmed `key` with false: it says the work was not done, which must not
// pass for success.
void requireConfirmed(bool confirmed, QAnyStringView key);
