/*
 * Shows the games view with a painted widget in place of a web page, so the picture needs no
 * network or web engine content. The registration builds a host with a guest session, and the view
 * gets its page from a factory that makes the still one.
 */
#include "DozudOru/mainwindow/GamesWebPage.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace games_screens {

// A game's page as the service might draw it: a bright scene right under
// the close button, so that its disc shows what it lets through.
class GameScene final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(0x3b, 0x82, 0xf6));
        sky.setColorAt(0.6, QColor(0x93, 0xc5, 0xfd));
        sky.setColorAt(0.6, QColor(0x4a, 0xa8, 0x4f));
        sky.setColorAt(1, QColor(0x2f, 0x7d, 0x32));
        painter.fillRect(rect(), sky);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Island quest"));
        painter.setBrush(QColor(0xfa, 0xcc, 0x15));
        // Without this the disc would be outlined by the white pen of the title.
        painter.setPen(Qt::NoPen);
        // Centred at (30, 26) with radius 34, the disc runs from -4 to 64 across and from -8 to 60
        // down: the corner cuts it, and it ends where the title's area begins.
        painter.drawEllipse(QPointF(30, 26), 34, 34);
    }
};

class StillGamesPage final : public GamesWebPage {
public:
    // The scene belongs to the parent widget; the page keeps a plain pointer and does not delete
    // it.
    explicit StillGamesPage(QWidget* parent) : scene_(new GameScene(parent)) {}
    QWidget* widget() const override { return scene_; }
    // There are no cookies to remove, so `done` is called at once and a caller waiting for it can
    // go on.
    void removeCookies(CookiePick, std::function<void()> done) override { done(); }
    void load(const QUrl&) override {}

private:
    GameScene* scene_;
};

// The lambda runs while the program's statics are initialised, so the screen is registered without
// a call from elsewhere.
const bool registered = [] {
    Gallery::add({QStringLiteral("games-page"), {QStringLiteral("playing")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* host = new QWidget;
                      auto* layout = new QVBoxLayout(host);
                      layout->setContentsMargins(0, 0, 0, 0);
                      // The session needs its owner, so the host is made first; as the host's
                      // child it is deleted along with it.
                      Session* session = workspace.guestSession(host);
                      layout->addWidget(new GamesWebView(
                          QStringLiteral("/games"), *session, [] {}, QUrl(QStringLiteral("https://zazor.test")),
                          [](const GamesWebPage::Hooks&, QWidget* parent) {
                              return std::make_unique<StillGamesPage>(parent);
                          }));
                      return host;
                  }});
    return true;
}();

}  // namespace games_screens
