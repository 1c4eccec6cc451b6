#pragma once

#include <QtCore/QVariantAnimation>
#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

// A tool button showing one symbol, and optionally a text after it on the
// symbol's baseline, from its leading edge however wide it is laid out.
// Its symbol is replaced in motion: the old one shrinks and fades out, then
// the new one grows and fades in, on a bouncing spring when asked to
// bounce. With motion reduced, or off screen, the new symbol shows at once.
class SymbolSwapButton : public QToolButton {
    Q_OBJECT
public:
    explicit SymbolSwapButton(QWidget* parent = nullptr);

    // Shows `icon`; `animate` replaces the one shown before in motion.
    void setSymbol(const QIcon& icon, bool animate, bool bounce = false);
    // Replaces `before`, which a button made earlier in this one's place
    // showed, by the symbol this one shows.
    void replaceFrom(const QIcon& before, bool bounce = false);
    bool swapping() const { return swap_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The symbol shown `elapsed` ms into the swap, its scale and opacity.
    struct Frame {
        bool old;
        double scale;
        double opacity;
    };
    Frame frame(double elapsed) const;
    bool onScreen() const;
    void start(const QIcon& before, bool bounce);

    QIcon old_;
    bool bounce_ = false;
    QVariantAnimation swap_;
};
