/*
 * Stacks a painted badge, a name and a state line in a column that ignores the mouse. setCaller()
 * refreshes all three together and hides those with nothing to show. The labels hold the texts
 * themselves, so name() and state() read them back from there.
 */
#include "DozudOru/calls/TalkCallCaller.h"

#include "DozudOru/talk/TalkBadge.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace talk_call_caller {
// The badge as large as a person's badge on a full tile.
constexpr int badgeSide = 96;
}  // namespace talk_call_caller

// Keeps the id and name because painting happens later: set() only schedules a repaint, and
// paintEvent() draws from what is stored.
class TalkCallCaller::Badge : public QWidget {
public:
    explicit Badge(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(talk_call_caller::badgeSide, talk_call_caller::badgeSide);
    }

    void set(const QString& id, const QString& name)
    {
        id_ = id;
        name_ = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TalkBadge::paint(painter, QRectF(rect()), id_, name_, true);
    }

private:
    QString id_;
    QString name_;
};

TalkCallCaller::TalkCallCaller(QWidget* parent)
    : QWidget(parent), badge_(new Badge(this)), name_(new QLabel(this)), state_(new QLabel(this))
{
    setObjectName(QStringLiteral("talk.call.caller"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setObjectName(QStringLiteral("talk.call.caller.name"));
    name_->setFont(TypeScale::font(TypeScale::Style::title2, QFont::DemiBold));
    name_->setAlignment(Qt::AlignHCenter);
    name_->setWordWrap(true);
    state_->setObjectName(QStringLiteral("talk.call.caller.state"));
    state_->setFont(TypeScale::font(TypeScale::Style::body));
    state_->setAlignment(Qt::AlignHCenter);
    state_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(int(Theme::Space::s));
    // One part of the spare height goes above and two below: of 300 spare pixels, 100 lie above
    // the badge and 200 under the state.
    column->addStretch(1);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    column->addSpacing(int(Theme::Space::s));
    column->addWidget(name_);
    column->addWidget(state_);
    column->addStretch(2);
}

void TalkCallCaller::setCaller(const QString& id, const QString& name, const QString& state)
{
    badge_->set(id, name);
    // The badge follows the name, not the id: an id with an empty name shows no badge. Hidden
    // widgets take no room in the column.
    badge_->setVisible(!name.isEmpty());
    name_->setText(name);
    name_->setVisible(!name.isEmpty());
    state_->setText(state);
    state_->setVisible(!state.isEmpty());
}

QString TalkCallCaller::name() const
{
    return name_->text();
}

QString TalkCallCaller::state() const
{
    return state_->text();
}
