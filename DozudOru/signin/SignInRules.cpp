/*
 * Plain functions without state: what they return depends on their arguments and the localised
 * texts. canSubmit() measures the second factor through trimmedMfa(), the same trimming that is
 * applied before it is sent, so the check and the sent text agree.
 */
#include "DozudOru/signin/SignInRules.h"

#include "DozudOru/signin/ProviderName.h"
#include "l10n/generated/Auth.h"
#include "l10n/generated/SignIn.h"

#include <QtCore/QHash>

#include <functional>

QString SignInRules::trimmedMfa(const QString& mfaCode)
{
    qsizetype start = 0;
    qsizetype end = mfaCode.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(mfaCode.at(start)))
        ++start;
    // Stops at start, so a text of blanks alone gives an empty result. Blanks inside are kept: "
    // 12 345 " becomes "12 345", six characters, which is enough for canSubmit().
    while (end > start && blank(mfaCode.at(end - 1)))
        --end;
    return mfaCode.mid(start, end - start);
}

bool SignInRules::canSubmit(Stage stage, const QString& email, const QString& code, const QString& mfaCode)
{
    switch (stage) {
    case Stage::email:
        return email.contains(QLatin1Char('@'));
    case Stage::code:
        return code.size() == 6;
    case Stage::mfa:
        return trimmedMfa(mfaCode).size() > 5;
    }
    return false;
}

QString SignInRules::message(const ZazorClient::APIError& error)
{
    // Holds functions rather than finished texts, so a text is fetched when a refusal is shown and
    // not when the table is built.
    static const QHash<QString, std::function<QString()>> texts{
        {QStringLiteral("LOGIN_CODE_INVALID"), &L10n::SignIn::Errors::codeInvalid},
        {QStringLiteral("LOGIN_CODE_EXPIRED"), &L10n::SignIn::Errors::codeExpired},
        {QStringLiteral("LOGIN_CODE_LOCKED"), &L10n::SignIn::Errors::codeLocked},
        {QStringLiteral("LOGIN_CODE_RATE_LIMITED"), &L10n::SignIn::Errors::rateLimited},
        {QStringLiteral("LOGIN_CODE_COOLDOWN"), &L10n::Auth::Code::Errors::LOGIN_CODE_COOLDOWN},
        {QStringLiteral("LOGIN_CODE_EMAIL_FAILED"), &L10n::SignIn::Errors::emailFailed},
        {QStringLiteral("MFA_INVALID"), &L10n::SignIn::Errors::mfaInvalid},
    };
    const auto text = texts.constFind(error.code);
    return text == texts.cend() ? error.message : (*text)();
}

QString SignInRules::failureText(const QString& code, const QString& provider)
{
    // The provider's name is used only in this text; a code not listed here gets the general one.
    if (code == QLatin1String("oauth_email_collision"))
        return L10n::SignIn::Social::emailTaken(ProviderName::label(provider));
    if (code == QLatin1String("oauth_provider_region"))
        return L10n::SignIn::Social::region();
    return L10n::SignIn::Social::failed();
}
