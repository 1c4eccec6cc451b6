#pragma once

#include "api/client/ZazorClient.h"

#include <exception>

// A request address that cannot be formed, an answer that is not an HTTP
// answer, or a successful answer whose body does not decode; badURL is an
// address the service handed back that is malformed or lies elsewhere, told
// apart from an answer that is no HTTP answer.
class ZazorClient::TransportError : public std::exception {
public:
    enum class Kind { decoding, invalidResponse, badURL };

    // `unknownWord`: the answer failed on a word of a closed set this program
    // does not know (a newer service), which only an update of the program mends.
    static TransportError decoding(QString message, bool unknownWord = false)
    {
        TransportError error(Kind::decoding, std::move(message));
        error.unknownWord_ = unknownWord;
        return error;
    }
    static TransportError invalidResponse() { return TransportError(Kind::invalidResponse, {}); }
    static TransportError badURL() { return TransportError(Kind::badURL, {}); }

    Kind kind() const { return kind_; }
    // The reader's description of a decoding failure; empty otherwise.
    const QString& message() const { return message_; }
    bool isUnknownWord() const { return unknownWord_; }

    bool operator==(const TransportError& other) const { return kind_ == other.kind_ && message_ == other.message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    TransportError(Kind kind, QString message);

    Kind kind_;
    QString message_;
    bool unknownWord_ = false;
    QByteArray what_;
};
