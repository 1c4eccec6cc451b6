#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <utility>

class QWidget;

// A legal page in a web view of the web engine's module (the one that
// shows the games page, GamesWebPage): the page's scripts do not run and
// nothing of the visit is kept (each view has a profile of its own, in
// memory only, gone with the view). Links that the page follows load in
// the same view. The view tells how each load of its main frame ended; a
// load that was cancelled (a link followed before the last one arrived)
// tells nothing.
class LegalWebPage {
public:
    struct Hooks {
        std::function<void()> finished;
        std::function<void()> failed;
        // Drawn where the page has not painted yet.
        QColor background;
    };
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using Make = LegalWebPage* (*)(const Hooks& hooks, QWidget* parent);
    using Factory = std::function<std::unique_ptr<LegalWebPage>(const Hooks& hooks, QWidget* parent)>;
    static constexpr const char* makeSymbol = "zazor_make_legal_web_page";

    // A page whose widget is a child of `parent`; none when the module is
    // missing or the web engine cannot run here.
    static std::unique_ptr<LegalWebPage> make(const Hooks& hooks, QWidget* parent);

    virtual ~LegalWebPage() = default;

    virtual QWidget* widget() const = 0;
    // Loads `url`, its request carrying `headers`.
    virtual void load(const QUrl& url, const Headers& headers) = 0;
};
