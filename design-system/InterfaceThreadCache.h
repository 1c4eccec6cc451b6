#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

// A value the interface thread keeps for as long as its application lives:
// fonts hold engines, which must not outlive it. Emptied at the
// application's end; another application keeps it anew.
template <class Value> class InterfaceThreadCache {
public:
    // The kept value, or none off the interface thread (or before the
    // application), where callers make what they need each time.
    static Value* get()
    {
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        State& kept = state();
        if (!kept.clearsAtEnd) {
            kept.clearsAtEnd = true;
            qAddPostRoutine([] { state() = State(); });
        }
        return &kept.value;
    }

private:
    struct State {
        Value value{};
        bool clearsAtEnd = false;
    };
    // Never destroyed among the statics: a program that keeps its
    // application to the end (a bench) would otherwise tear its fonts down
    // after the font library's own storage is gone.
    static State& state()
    {
        static State* kept = new State;
        return *kept;
    }
};
