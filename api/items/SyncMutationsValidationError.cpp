/*
 * Names the broken limit with a string literal, which outlives the exception.
 */
#include "api/items/SyncMutationsValidationError.h"

const char* SyncMutations::ValidationError::what() const noexcept
{
    return case_ == Case::stepTitleTooLong ? "step title too long" : "too many steps";
}
