#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// What the service offers of AI: the switch for cloud AI, the features and
// providers it knows, the cloud models it allows and the on-device models it
// offers for download. Words it adds later read as plain text.
struct AiConfig {
    struct Feature {
        // "speech", "drafts", "chat", "analysis", "images" are in use.
        QString id;
        bool onDevice = false;

        bool operator==(const Feature&) const = default;

        static Feature fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    struct Provider {
        // "openai", "anthropic", "yandex" are in use.
        QString id;
        // Whether the provider processes text outside the service's country.
        bool crossBorder = false;
        std::optional<bool> acceptsKey;
        // Whether a key for it needs a folder id (AiKey::folderId).
        std::optional<bool> needsFolder;

        bool operator==(const Provider&) const = default;

        static Provider fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // A cloud model the service allows, under its provider.
    struct CatalogModel {
        QString provider;
        QString model;
        QString note;
        // Feature words the service recommends the model for; may be empty.
        QList<QString> recommendedFor;

        bool operator==(const CatalogModel&) const = default;

        static CatalogModel fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // An on-device model offered for download. A list of them is also kept in
    // the settings under "ai.device.catalog", in this JSON form.
    struct DeviceModel {
        QString id;
        QUrl url;
        qint64 sizeBytes = 0;
        // Hexadecimal SHA-256 of the model file.
        QString sha256;
        qint64 minRamGb = 0;
        std::optional<QString> note;

        bool operator==(const DeviceModel&) const = default;

        static DeviceModel fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    bool enabled = false;
    QList<Feature> features;
    QList<Provider> providers;
    // Platform words on which remote models may be used; none allows no platform.
    std::optional<QList<QString>> remoteSurfaces;
    std::optional<QList<CatalogModel>> catalog;
    std::optional<QList<DeviceModel>> deviceModels;
    std::optional<bool> customDeviceModels;
    std::optional<bool> moderationEnabled;
    std::optional<bool> systemModels;

    AiConfig() = default;
    // The last three switches start absent.
    AiConfig(bool enabled, QList<Feature> features, QList<Provider> providers,
             std::optional<QList<QString>> remoteSurfaces, std::optional<QList<CatalogModel>> catalog,
             std::optional<QList<DeviceModel>> deviceModels);

    bool operator==(const AiConfig&) const = default;

    static AiConfig fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
