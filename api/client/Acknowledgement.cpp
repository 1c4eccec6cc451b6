/*
 * Turns a false confirmation into an APIError with status 200, as the HTTP exchange itself
 * succeeded; true passes silently.
 */
#include "api/client/Acknowledgement.h"

#include "api/client/APIError.h"

void requireConfirmed(bool confirmed, QAnyStringView key)
{
    if (!confirmed)
        throw ZazorClient::APIError(200, QStringLiteral("not_acknowledged"),
                                    QStringLiteral("The service answered \"%1\": false.").arg(key.toString()));
}
