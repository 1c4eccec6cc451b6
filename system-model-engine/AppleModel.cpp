#include "system-model-engine/AppleModel.h"

#include "system-model-engine/AppleEngine.h"

AppleModel::Status AppleModel::status(const QLocale& locale)
{
    Q_UNUSED(locale);
    // No system language model exists on this platform: the computer
    // cannot run one.
    return Status::notEligible;
}

std::shared_ptr<LocalModel> AppleModel::engine(const QLocale& locale)
{
    return status(locale) == Status::ready ? AppleEngine::make(locale) : nullptr;
}
