/*
 * Carries a refused money operation as a kind plus the offending text. The named factories pair
 * each kind with the text it needs, and callers can branch on kind() while what() gives a readable
 * line such as "rateInvalid: 1.2.3".
 */
#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

#include <exception>
#include <string>

namespace Money {

// The one error of the money operations: which rule refused, and the text it
// refused where there is one (the amount or rate exactly as given).
class Failure : public std::exception {
public:
    enum class Kind { assetInvalid, amountInvalid, amountPrecision, rateInvalid, rateFromZero, overflow };

    // Left implicit on purpose of use: the factories return braced lists, which an explicit
    // constructor would reject.
    Failure(Kind kind, QString text = {});

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.c_str(); }

    bool operator==(const Failure& other) const { return m_kind == other.m_kind && m_text == other.m_text; }

    static Failure assetInvalid(const QString& code) { return {Kind::assetInvalid, code}; }
    static Failure amountInvalid(const QString& text) { return {Kind::amountInvalid, text}; }
    static Failure amountPrecision(const QString& text) { return {Kind::amountPrecision, text}; }
    static Failure rateInvalid(const QString& text) { return {Kind::rateInvalid, text}; }
    static Failure rateFromZero() { return {Kind::rateFromZero}; }
    static Failure overflow() { return {Kind::overflow}; }

private:
    // The order matters: members are initialised as declared, and m_what is built from m_text.
    Kind m_kind;
    QString m_text;
    std::string m_what;
};

// A new kind needs a row here and a larger array size; a size without its row would leave a null
// word.
constexpr std::array<std::pair<Failure::Kind, const char*>, 6> wireWords(Failure::Kind)
{
    using Kind = Failure::Kind;
    return {{{Kind::assetInvalid, "assetInvalid"},
             {Kind::amountInvalid, "amountInvalid"},
             {Kind::amountPrecision, "amountPrecision"},
             {Kind::rateInvalid, "rateInvalid"},
             {Kind::rateFromZero, "rateFromZero"},
             {Kind::overflow, "overflow"}}};
}

QString toRaw(Failure::Kind kind);

}  // namespace Money
