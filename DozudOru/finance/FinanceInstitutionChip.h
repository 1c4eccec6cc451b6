#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>

#include <optional>

// One choice of the account form's institution row: a capsule holding the
// institution's colour dot and its name, filled with the text colour when
// chosen. The custom choice has no colour and a dashed border. Colours are
// read from the tokens at every paint.
class FinanceInstitutionChip : public QAbstractButton {
    Q_OBJECT
public:
    FinanceInstitutionChip(const QString& title, std::optional<QColor> dot, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> dot_;
};
