#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QLocale>

#include <memory>

class LocalModel;

// The operating system's own on-device language model. This platform has
// none: its status is always `notEligible` and no engine is handed out.
namespace AppleModel {

// Whether it can answer: only `ready` can.
enum class Status { ready, unsupportedOS, notEligible, notEnabled, notReady, language };

constexpr std::array<std::pair<Status, const char*>, 6> wireWords(Status)
{
    return {{{Status::ready, "ready"},
             {Status::unsupportedOS, "unsupportedOS"},
             {Status::notEligible, "notEligible"},
             {Status::notEnabled, "notEnabled"},
             {Status::notReady, "notReady"},
             {Status::language, "language"}}};
}

// Whether the system model can answer in `locale`.
Status status(const QLocale& locale);
// The system model's engine when the status for `locale` is `ready`; none
// otherwise.
std::shared_ptr<LocalModel> engine(const QLocale& locale);

}  // namespace AppleModel
