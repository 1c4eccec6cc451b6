#pragma once

#include <QtCore/QString>

#include <optional>

// Classifies an error of the platform speech recogniser, given as its domain
// and code.
namespace SpeechRecognitionFailure {

enum class ConfigurationIssue { assetsMissing, dictationDisabled };

// Why recognition cannot run on this device, if that is the error.
std::optional<ConfigurationIssue> configurationIssue(const QString& domain, qint64 code);
// Whether the request only ended because nothing was said.
bool isNoSpeech(const QString& domain, qint64 code);

}  // namespace SpeechRecognitionFailure
