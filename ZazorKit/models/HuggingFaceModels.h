#pragma once

#include "api/records/AiConfig.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <exception>
#include <optional>

class HttpTransport;

// Models from the public model hub: its search for GGUF text-generation
// repositories, the check of a chosen repository, its usable model files,
// repository ids from pasted links, and device-model records made from hub
// files. Stateless; the requests go through the transport the caller passes,
// to the hub's address (tests pass a fake hub's).
namespace HuggingFaceModels {

// https://huggingface.co
QUrl hubAddress();

// One search result.
struct Repository {
    QString id;
    std::optional<QString> pipelineTag;
    std::optional<qint64> downloads;
    std::optional<QStringList> tags;

    // The repository's page on the hub.
    std::optional<QUrl> url() const;
    bool operator==(const Repository&) const = default;
};

// One model file of a repository.
struct File {
    QString repo;
    QString path;
    qint64 sizeBytes = 0;
    QString sha256;
    // Where the file is fetched from (the hub's address).
    QUrl hub = hubAddress();

    QString id() const { return repo + QLatin1Char('/') + path; }
    // hub / repo / "resolve/main" / path.
    std::optional<QUrl> url() const;
    // The record the device model files download and prove.
    AiConfig::DeviceModel model() const;
    bool operator==(const File&) const = default;
};

// Why a repository cannot serve as an on-device text model.
struct Failure : std::exception {
    enum class Kind { unsupportedTask, auxiliaryModel };
    Kind kind;
    explicit Failure(Kind kind) : kind(kind) {}
    const char* what() const noexcept override;
};

// GGUF text-generation repositories by downloads (20 at most, auxiliary
// ones left out); throws DeviceModels::Failure::http, the transport's
// ZazorClient::NetworkError and decoding errors (std::runtime_error).
QCoro::Task<QList<Repository>> search(QString query, HttpTransport& network, QUrl hub = hubAddress());
// The usable model files of a repository, smallest first; throws Failure
// before any request for an id that is no plain owner/name or names an
// auxiliary model, and after the metadata when it is no text model.
QCoro::Task<QList<File>> fetch(QString repo, HttpTransport& network, QUrl hub = hubAddress());

// The multilingual whisper models in ggml form of a repository (its files
// ggml-<size>[-<quantisation>].bin, English-only ones left out), smallest
// first; throws as fetch() does.
QCoro::Task<QList<File>> fetchSpeech(QString repo, HttpTransport& network, QUrl hub = hubAddress());
QList<File> speechFiles(const QString& repo, const QByteArray& tree, const QUrl& hub = hubAddress());

QList<Repository> repositories(const QByteArray& body);
bool supportsLocalText(const QByteArray& metadata);
// A list that does not read is empty, not an error.
QList<File> files(const QString& repo, const QByteArray& tree, const QUrl& hub = hubAddress());
// The words dflash, draft or speculator standing alone.
bool isAuxiliary(const QString& text);
// owner/name from a link or text; none when there is no such pair or the
// link's path starts with an empty segment. An id it gives reads back as
// the same id.
std::optional<QString> repo(const QString& text);
// The hub's page of the repository a secure hub link names.
std::optional<QUrl> sourceURL(const QUrl& link);

}  // namespace HuggingFaceModels
