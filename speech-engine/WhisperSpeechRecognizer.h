#pragma once

#include "platform/audio/SpeechRecognizer.h"

#include <functional>
#include <memory>
#include <optional>

class WhisperEngine;

// Speech recognised on this computer by whisper.cpp (the speech module),
// with the multilingual model the user downloaded. A desktop asks no
// permission for it: it is there once a model is. Takes are recognised one
// at a time on a worker thread of their own, never on the caller's; the
// model stays loaded between takes until another file is chosen.
class WhisperSpeechRecognizer final : public SpeechRecognizer {
public:
    // The chosen model's file; none while no model is chosen.
    using ModelFile = std::function<std::optional<QString>()>;
    using Engine = std::function<WhisperEngine*()>;

    // `engine` defaults to the speech module's, loaded on the first take;
    // `hasModule` to whether the module's file is there (read without
    // loading it).
    explicit WhisperSpeechRecognizer(ModelFile file, Engine engine = {}, std::function<bool()> hasModule = {});
    ~WhisperSpeechRecognizer() override;

    // The languages of the program, which every multilingual model knows.
    static QStringList locales();
    // Whether the speech module can be loaded here.
    static bool moduleInstalled();

    Authorization authorization() const override { return Authorization::granted; }
    QCoro::Task<Authorization> requestAuthorization() override;
    QStringList onDeviceLocales() const override;
    bool isAvailable(const QString& locale) const override;
    bool modelMissing() const override;
    bool needsModel() const override;
    // Throws Unavailable without a model or the module, ModelMissing when
    // the file is gone, Cancelled after cancel(), and std::runtime_error
    // when the file is no model or recognition fails.
    QCoro::Task<QString> recognize(QByteArray wav, QString locale) override;
    // One decoding, without whisper.cpp's fallback to higher temperatures.
    QCoro::Task<QString> recognizeDraft(QByteArray wav, QString locale) override;
    void cancel() override;

    struct State;

private:
    QCoro::Task<QString> run(QByteArray wav, QString locale, bool draft);

    ModelFile file_;
    std::function<bool()> hasModule_;
    std::shared_ptr<State> state_;
};
