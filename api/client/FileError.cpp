/*
 * Joins path and message once, from the members, because the arguments are already moved from.
 */
#include "api/client/FileError.h"

ZazorClient::FileError::FileError(QString path, QString message)
    : path_(std::move(path)), message_(std::move(message)), what_((path_ + QStringLiteral(": ") + message_).toUtf8())
{
}
