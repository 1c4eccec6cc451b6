#pragma once

#include "api/client/APIError.h"

#include <QtCore/QString>

// The decisions of the sign-in screens that need no widget: when the
// primary button may send, how a refusal of the service reads, and the
// texts of a provider sign-in that failed.
namespace SignInRules {

enum class Stage { email, code, mfa };

// An "@" for the address (nothing more is checked), exactly six characters
// of any kind for the code, more than five characters of the second factor
// once spaces and tabs around it are gone.
bool canSubmit(Stage stage, const QString& email, const QString& code, const QString& mfaCode);
// The second-factor code without spaces and tabs at either end.
QString trimmedMfa(const QString& mfaCode);
// The text for a refusal of the service: its sign-in code's own text, else
// the service's message as sent.
QString message(const ZazorClient::APIError& error);
// The text for a failed provider sign-in by the service's failure code.
QString failureText(const QString& code, const QString& provider);

}  // namespace SignInRules
