#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/PetTraits.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>
#include <variant>

struct PixelCharacter;

// One person or pet as a pixel sprite from the character sheet, drawn with
// hard pixel edges at the largest size of its shape that fits the widget
// (square for a portrait, else 10 wide to 11 high), centred.
//
// The still frame is the pose at 2.5 s. An animated sprite runs its own
// clock, about ten frames a second from zero, only while it is moving: at
// least a fifth of it shows inside its scroll area, motion is not calm and
// the program is active. Any change of those restarts it, so a stopped
// sprite shows its still frame and costs nothing more.
class PixelAvatarView : public QWidget {
    Q_OBJECT
public:
    using Subject = std::variant<AvatarTraits, PetTraits>;

    // The description is normalised (no pet gives the standard pet).
    explicit PixelAvatarView(const AvatarTraits& person, bool scene = false, bool portrait = false,
                             bool animated = true, QWidget* parent = nullptr);
    explicit PixelAvatarView(const std::optional<PetTraits>& pet, bool scene = false, bool portrait = false,
                             bool animated = true, QWidget* parent = nullptr);
    ~PixelAvatarView() override;

    const Subject& subject() const { return subject_; }
    void setPet(const std::optional<PetTraits>& pet);
    bool scene() const { return scene_; }
    bool portrait() const { return portrait_; }
    bool animated() const { return animated_; }

    // Width divided by height: 1 for a portrait, else 10/11.
    double aspectRatio() const;
    // The words of the subject, the three flags and whether it moves; a new
    // key restarts the frames.
    QString key() const;
    // The subject's words joined by "|", the first part of the key.
    static QString words(const Subject& subject);
    bool moving() const;
    // Whether the frame clock is ticking.
    bool running() const { return timer_.isActive(); }
    const QImage& image() const { return image_; }
    // The part of the widget the sprite is drawn in.
    QRect spriteRect() const;
    // The largest rectangle of the shape `ratio` (width to height) that fits
    // `box`, in whole pixels, centred.
    static QRect fitted(QSize box, double ratio);

    // The character sheet drawn from; none draws nothing. The bundled one
    // unless a test or the gallery puts another in place.
    void setSheet(const PixelCharacter* sheet);
    // Calm motion, as the window's root decides it; follows the program's
    // root by default.
    void setCalmMotion(bool calm);
    bool calmMotion() const { return calm_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The still frame's moment, in milliseconds.
    static constexpr qint64 stillT = 2500;
    static constexpr int framePeriodMs = 100;
    // The share of the sprite that must show for it to move.
    static constexpr double visibleShare = 0.2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init();
    // Recomputes the key and restarts the frames when it changed.
    void refresh();
    void restart();
    void tick();
    QImage frame(qint64 t) const;
    bool enoughShows() const;
    bool sceneActive() const;
    void watchAncestors();
    void scheduleRefresh();

    Subject subject_;
    bool scene_;
    bool portrait_;
    bool animated_;
    const PixelCharacter* sheet_;
    QImage image_;
    bool visible_ = true;
    bool calm_ = false;
    bool followsRoot_ = true;
    QString runningKey_;
    QTimer timer_;
    QElapsedTimer clock_;
    QList<QPointer<QWidget>> watched_;
    bool refreshQueued_ = false;
};
