#pragma once

#include <QtWidgets/QProxyStyle>

// The application's style for menu buttons whose own icon or text is their
// only mark: it draws them as the application style does, without the menu
// arrow. A style rather than a style sheet, so that the button's colours keep
// following the window's palette when the appearance changes.
class MenuArrowlessStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One for the application, over a copy of the application style.
    static MenuArrowlessStyle* shared();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    MenuArrowlessStyle();
};
