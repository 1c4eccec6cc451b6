#pragma once

#include <QtWidgets/QProxyStyle>

class DynamicColor;
class QAbstractButton;
class QApplication;
class QStyleOptionButton;
class QToolButton;

// The application's style: Fusion underneath, with the controls people
// touch drawn from the design tokens, so that every plain Qt control looks
// like the design system's own widgets in both appearances.
//
// It draws push buttons by role (ZazorButtonRole), tool buttons with their
// menu arrow attached beside the label or none at all, rounded fields for
// line and text edits, spin, time and combo boxes, check boxes (and
// switches, see setSwitch), thin scroll bars without arrows, group boxes as
// cards, and the panels of menus and tool tips. Colours are resolved when
// painted, from the widget's palette or the tokens of the current
// appearance; the palette itself comes from palette(), which Appearance
// puts on every window and swaps when the appearance changes.
class ZazorStyle : public QProxyStyle {
    Q_OBJECT
public:
    enum class MenuArrow { attached, none };

    ZazorStyle();

    // Makes the style the application's, and the reading of its buttons by
    // screen readers (ButtonAccessible) too. Call once, after the
    // application object exists and before windows are made.
    static void install();

    // Whether a tool button with a menu shows its arrow (attached, the
    // default) or only its own icon or text.
    static void setMenuArrow(QToolButton* button, MenuArrow arrow);
    // Draws a check box as a switch.
    static void setSwitch(QWidget* checkBox, bool isSwitch = true);
    // Makes a push button the small size of a control: a smaller label and
    // less height.
    static void setSmall(QAbstractButton* button);
    // Lines a push button's icon and text up at its leading edge, as in a
    // row of a list, rather than centring them.
    static void setLeadingAligned(QAbstractButton* button);
    // Draws a push button's label in this token whatever its role, resolved
    // for the appearance it is painted in (a bordered button with a muted
    // label). The token must outlive the button, as the theme's do.
    static void setLabelColor(QAbstractButton* button, const DynamicColor& color);
    // The colour a push button's label is drawn in: its own token if set,
    // else its role's, or for a plain button its palette's button text (a
    // flat row may tint itself).
    static QColor labelColor(const QStyleOptionButton& option, const QWidget* widget);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    void drawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawLeadingLabel(const QStyleOptionButton& option, QPainter* painter) const;
    void drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawToolButtonFace(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawCheck(const QStyleOption* option, QPainter* painter, const QWidget* widget, bool round) const;
    QRect scrollBarRect(const QStyleOptionComplex* option, SubControl sub) const;
};
