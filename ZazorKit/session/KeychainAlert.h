#pragma once

#include <QtCore/QObject>

// Tells the application, once per run, that the keychain refused to store or
// delete a secret, so that it can say so to the user a single time however
// often it happens afterwards. Used on the main thread.
class KeychainAlert : public QObject {
    Q_OBJECT
public:
    static KeychainAlert& shared();

    // Emits failed() the first time only.
    void reportFailure();
    bool hasReported() const { return reported_; }
    // Lets the next failure be reported again.
    void reset() { reported_ = false; }

Q_SIGNALS:
    void failed();

private:
    bool reported_ = false;
};
