/*
 * Keeps the description as UTF-8 too, giving what() lasting bytes to point to.
 */
#include "api/client/JsonEncodingError.h"

JsonEncodingError::JsonEncodingError(QString description)
    : description_(std::move(description)), what_(description_.toUtf8())
{
}
