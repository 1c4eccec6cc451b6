#pragma once

#include <QtCore/QString>

// The names shown for the service's sign-in provider words ("google" is
// "Google"); a word without a name is shown as it is.
namespace ProviderName {

QString label(const QString& provider);

}  // namespace ProviderName
