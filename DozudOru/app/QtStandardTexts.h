#pragma once

#include <QtCore/QTranslator>

// The texts Qt itself puts on the standard buttons of its dialogs
// ("Cancel" and "OK" of a message box, "Open" and "Save" of a file dialog),
// taken from the program's catalogue in the interface language in force
// when the button is made. Qt ships no Kazakh texts and the program loads
// none of Qt's own, so without this every such button reads in English.
class QtStandardTexts : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Installs the one translator of the application, once; main thread.
    static void install();

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};
