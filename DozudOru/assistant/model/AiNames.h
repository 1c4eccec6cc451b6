#pragma once

#include <QtCore/QString>

// Display names of AI providers and models.
namespace AiNames {

// "openai", "anthropic" and "yandex" by their localised names; any other id
// as it is.
QString provider(const QString& id);

}  // namespace AiNames
