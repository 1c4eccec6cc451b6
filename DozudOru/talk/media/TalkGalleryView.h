#pragma once

#include "DozudOru/talk/media/TalkGalleryRules.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/Screen.h"
#include "design-system/ui/SpringMotion.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <optional>

class ProgressSpinner;
class QLabel;
class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QPushButton;
class QVariantAnimation;
class RoundedFill;
class TalkCallRoundButton;
class TalkGalleryPage;

// What an opener asks the gallery to show; every request is a new gallery.
struct TalkGalleryRequest {
    TalkGalleryRequest(QList<TalkGalleryRules::Item> items, int start)
        : id(QUuid::createUuid()), items(std::move(items)), start(start)
    {
    }
    QUuid id;
    QList<TalkGalleryRules::Item> items;
    int start;
};

// The pictures and videos of a chat one at a time on black: arrows and
// the arrow keys page, a picture zooms (pinch, double click), a vertical
// drag far or fast enough closes (a shorter one springs back), and the
// download button hands a copy of the file to the share sheet.
class TalkGalleryView : public Screen {
    Q_OBJECT
public:
    TalkGalleryView(TalkGalleryRequest request, ZazorClient client, QWidget* parent = nullptr);
    ~TalkGalleryView() override;

    int index() const { return index_; }
    int count() const { return int(request_.items.size()); }
    std::optional<TalkGalleryRules::Item> current() const;
    bool zoomed() const { return zoomed_; }
    bool chrome() const { return chrome_; }
    double pull() const { return pull_; }
    bool exporting() const { return exporting_; }
    TalkGalleryPage* page() const { return page_; }

    void showPrevious();
    void showNext();
    void toggleChrome();
    void downloadCurrent();
    // The dismiss drag: its translation while it moves, then its release.
    void panChanged(double translation);
    void panEnded(double translation, double predicted);

Q_SIGNALS:
    void doneRequested();
    // A copy of the current file is ready to share.
    void exportReady(const QUrl& file);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<> download(QPointer<TalkGalleryView> self, ZazorClient client, TalkGalleryRules::Item item);
    void showIndex(int index);
    // Removes the folder of the latest copy made for sharing.
    void removeExport();
    void setPull(double pull);
    // Carries the pull back to rest on a spring (at once with animations off).
    void springBack();
    // Fades the top bar in or out (at once with animations off).
    void showTopBar(bool shown);
    // Lays out the page and the two bars over it.
    void place();
    void refresh();

    TalkGalleryRequest request_;
    ZazorClient client_;
    int index_ = 0;
    bool zoomed_ = false;
    bool chrome_ = true;
    double pull_ = 0;
    // A released pull that closes nothing goes back critically damped.
    static constexpr SpringMotion backSpring{0.25, 1.0};
    QVariantAnimation* back_ = nullptr;
    double backFrom_ = 0;
    bool exporting_ = false;
    QString exportFolder_;
    QPointF pressAt_;
    qint64 pressTime_ = 0;
    bool dragging_ = false;
    QWidget* topBar_ = nullptr;
    QGraphicsOpacityEffect* topFade_ = nullptr;
    QPropertyAnimation* topFading_ = nullptr;
    bool topShown_ = true;
    RoundedFill* topCount_ = nullptr;
    QLabel* topCounter_ = nullptr;
    TalkCallRoundButton* download_ = nullptr;
    ProgressSpinner* exportSpinner_ = nullptr;
    QWidget* stage_ = nullptr;
    TalkGalleryPage* page_ = nullptr;
    RoundedFill* bottomBar_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* counter_ = nullptr;
};
