/*
 * Matches an error on domain and code together, since a code has meaning only within its domain;
 * any other pair gives no configuration issue and does not count as silence.
 */
#include "ZazorKit/voice/SpeechRecognitionFailure.h"

namespace SpeechRecognitionFailure {

std::optional<ConfigurationIssue> configurationIssue(const QString& domain, qint64 code)
{
    if (domain != QLatin1String("kLSRErrorDomain"))
        return std::nullopt;
    if (code == 102)
        return ConfigurationIssue::assetsMissing;
    if (code == 201)
        return ConfigurationIssue::dictationDisabled;
    return std::nullopt;
}

bool isNoSpeech(const QString& domain, qint64 code)
{
    return domain == QLatin1String("kAFAssistantErrorDomain") && code == 1110;
}

}  // namespace SpeechRecognitionFailure
