#pragma once

#include <QCoro/QCoroTask>

// The microphone permission under the name shared views use. The desktop
// asks no permission of its own: access is granted while an audio input
// device exists and denied while none does (or the media module is missing).
class AVAudioApplication {
public:
    enum class Permission { granted, denied, undetermined };

    class Permissions {
    public:
        Permission recordPermission() const;
    };

    static const Permissions& shared();
    static QCoro::Task<bool> requestRecordPermission();
};
