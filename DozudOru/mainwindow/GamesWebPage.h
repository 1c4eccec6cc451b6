#pragma once

#include "DozudOru/mainwindow/GamesNavigation.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <functional>
#include <memory>

class QWidget;

// The games page's web view, in the web engine's module
// (libzazor_games_web.so, over Qt WebEngine, which also shows the legal
// pages): the module, and the web engine with it, is loaded when the first
// page is shown, so that a start maps none of it. The games pages share one
// web profile kept on disk: a game's cookies and storage last from one
// sheet, and one run, to the next. The program keeps every decision (which
// cookies go, where a navigation goes); the module only carries them out.
class GamesWebPage {
public:
    struct Hooks {
        // Whether `url` loads in the page's `frame`; when it does not, the
        // hook has done with it what it does (the browser, or nothing).
        std::function<bool(const QUrl& url, GamesNavigation::Frame frame)> mayLoad;
        // The web engine could not show the page (its page process did not
        // start, or ended before anything was shown).
        std::function<void()> failed;
        // Drawn where the page has not painted yet.
        QColor background;
    };
    using Make = GamesWebPage* (*)(const Hooks& hooks, QWidget* parent);
    using Factory = std::function<std::unique_ptr<GamesWebPage>(const Hooks& hooks, QWidget* parent)>;
    using CookiePick = std::function<bool(const QString& domain, const QByteArray& name)>;
    static constexpr const char* moduleName = "zazor_games_web";
    static constexpr const char* makeSymbol = "zazor_make_games_web_page";

    // A page whose widget is a child of `parent`; none when the module is
    // missing or the web engine cannot run here (then the games open in
    // the browser).
    static std::unique_ptr<GamesWebPage> make(const Hooks& hooks, QWidget* parent);

    virtual ~GamesWebPage() = default;

    virtual QWidget* widget() const = 0;
    // Removes the cookies of the web store that `pick` names; `done` once
    // the store confirmed every removal (at once when none is picked).
    virtual void removeCookies(CookiePick pick, std::function<void()> done) = 0;
    virtual void load(const QUrl& url) = 0;
};
