#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <vector>

class QJsonValue;

// Why a JSON value did not read as the record asked for: its kind, where in
// the document it happened (the coding path) and a description.
//
// The coding path is the list of keys from the top value down to the value
// at fault; a list element stands as "Index N". For keyNotFound the path leads
// to the object that lacks the key and `key()` names it. Readers create the
// error at the value at fault and prepend each enclosing key as it unwinds.
class JsonDecodingError : public std::exception {
public:
    enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

    JsonDecodingError(Kind kind, QString description, QStringList codingPath = {});

    static JsonDecodingError keyNotFound(const QString& key);
    // A null where a value of `expectedType` was required.
    static JsonDecodingError valueNotFound(const QString& expectedType);
    static JsonDecodingError typeMismatch(const QString& expectedType, const QJsonValue& found);
    static JsonDecodingError dataCorrupted(const QString& description);
    // dataCorrupted for a text outside a closed set of words.
    static JsonDecodingError unknownWord(const QString& text);
    // None of a choice's cases read the value; `caseErrors` in the order tried.
    static JsonDecodingError noChoiceFits(const QString& choiceType, std::vector<JsonDecodingError> caseErrors);

    Kind kind() const { return kind_; }
    const QStringList& codingPath() const { return path_; }
    // The missing key of keyNotFound; empty otherwise.
    const QString& key() const { return key_; }
    // The type asked for by valueNotFound and typeMismatch; empty otherwise.
    const QString& expectedType() const { return expectedType_; }
    const QString& description() const { return description_; }
    const std::vector<JsonDecodingError>& underlying() const { return underlying_; }
    // A word this program does not know: the answer comes from a newer
    // service, and only a newer program can read it.
    bool isUnknownWord() const { return unknownWord_; }

    // Kind, path and description in one line.
    QString text() const;
    const char* what() const noexcept override { return what_.constData(); }

    void prependPath(const QString& key);
    void prependIndex(qsizetype index);

    static QString kindName(Kind kind);

private:
    void refreshWhat();

    Kind kind_;
    QString description_;
    QStringList path_;
    QString key_;
    QString expectedType_;
    std::vector<JsonDecodingError> underlying_;
    bool unknownWord_ = false;
    QByteArray what_;
};
