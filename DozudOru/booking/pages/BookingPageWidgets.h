#pragma once

#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingCancelReason.h"
#include "design-system/TypeScale.h"

#include <QtCore/QString>

#include <functional>

class BookingChip;
class DynamicColor;
class QMessageBox;
class QLabel;
class QPushButton;
class QWidget;

// Small pieces the booking pages build their cards from.
namespace BookingPageWidgets {

QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color, QWidget* parent = nullptr,
              QFont::Weight weight = QFont::Normal);
// A borderless text button.
QPushButton* plainButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                         QWidget* parent = nullptr);
// A borderless text button that reads as a link (in the primary colour).
QPushButton* linkButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                        QWidget* parent = nullptr);
// A borderless text button for an action that cancels or deletes (in the
// danger colour).
QPushButton* plainDestructiveButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                                    QWidget* parent = nullptr);
// A busy bar across the width, for a list still loading.
QWidget* progress(const QString& objectName);
// The content on a rounded card on the surface colour with a hairline border.
QWidget* card(QWidget* content);
// A day or time to choose, drawn as every booking choice is: selected when
// `on`, struck through when `struck`.
BookingChip* chip(const QString& objectName, const QString& title, bool on, bool struck, std::function<void()> clicked,
                  QWidget* parent = nullptr);

}  // namespace BookingPageWidgets
