#include "design-system/Appearance.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/FocusRingOverlay.h"
#include "testing/FocusRingCensus.h"
#include "testing/FocusRingReading.h"
#include "testing/WaitFor.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace focus_ring_test {

using FocusRingReading::inward;

struct Control {
    const char* what;
    std::function<QWidget*(QWidget* parent)> make;
    const DynamicColor& fill;
};

QPushButton* roleButton(QWidget* parent, ZazorButtonRole role, bool checked = false)
{
    auto* button = new QPushButton(QStringLiteral("Allow analytics"), parent);
    ZazorButtonRoles::set(button, role);
    button->setCheckable(checked);
    button->setChecked(checked);
    return button;
}

QCheckBox* checkBox(QWidget* parent, bool isSwitch)
{
    auto* box = new QCheckBox(QStringLiteral("Sound"), parent);
    ZazorStyle::setSwitch(box, isSwitch);
    box->setChecked(true);
    return box;
}

// A button that paints a face of its own, with the ring or without, or
// lays a label over itself that covers a ring it paints underneath, or
// shows the ring over that label.
class OwnFace : public QAbstractButton {
public:
    enum class Ring { none, painted, underLabel, overLabel };

    OwnFace(Ring ring, QWidget* parent) : QAbstractButton(parent), ring_(ring)
    {
        setFixedSize(120, 36);
        setFocusPolicy(Qt::TabFocus);
        if (ring == Ring::underLabel || ring == Ring::overLabel) {
            auto* label = new QLabel(QStringLiteral("Label"), this);
            label->setAutoFillBackground(true);
            (new QHBoxLayout(this))->addWidget(label);
            layout()->setContentsMargins(0, 0, 0, 0);
        }
        if (ring == Ring::overLabel)
            FocusRingOverlay::attach(this, 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Theme::surface2().current());
        if (ring_ == Ring::painted || ring_ == Ring::underLabel)
            FocusRing::paint(*this, 8);
    }

private:
    Ring ring_;
};

class FocusRingTest : public ::testing::Test {
protected:
    void TearDown() override { Appearance::instance().setPreference(Appearance::Preference::system); }
};

// Reached with Tab, a control shows the ring in its own colour, and a gap
// keeps the ring apart from the control's fill, also where the fill is of
// the ring's very colour: read from the control's edge inward, the ring,
// something else, then the fill.
TEST_F(FocusRingTest, TheRingIsSeenOnEveryControlFilledOnesIncluded)
{
    const Control controls[] = {
        {"a primary button", [](QWidget* p) { return roleButton(p, ZazorButtonRole::primary); }, Theme::primary()},
        {"a secondary button", [](QWidget* p) { return roleButton(p, ZazorButtonRole::secondary); }, Theme::surface2()},
        {"a chosen secondary button", [](QWidget* p) { return roleButton(p, ZazorButtonRole::secondary, true); },
         Theme::primary()},
        {"a destructive button", [](QWidget* p) { return roleButton(p, ZazorButtonRole::destructive); },
         Theme::danger()},
        {"a chosen chip", [](QWidget* p) { return roleButton(p, ZazorButtonRole::chip, true); }, Theme::accent()},
        {"the design system's primary button",
         [](QWidget* p) { return new ZazorButton(ZazorButtonStyle::Kind::primary, QStringLiteral("Allow"), p); },
         Theme::primary()},
        {"its dark button",
         [](QWidget* p) { return new ZazorButton(ZazorButtonStyle::Kind::dark, QStringLiteral("Allow"), p); },
         Theme::text()},
        {"a ticked box", [](QWidget* p) { return checkBox(p, false); }, Theme::primary()},
        {"a switch that is on", [](QWidget* p) { return checkBox(p, true); }, Theme::primary()},
    };
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        const QColor ring = ZazorTokens::focusRing().resolve(scheme);
        for (const Control& c : controls) {
            SCOPED_TRACE(std::string(c.what) + (scheme == ColorScheme::dark ? ", dark" : ", light"));
            QWidget window;
            QWidget* control = c.make(&window);
            const QImage image = FocusRingReading::tabbedOnto(window, control);
            ASSERT_FALSE(image.isNull());
            ASSERT_EQ(QApplication::focusWidget(), control);
            const QColor fill = c.fill.resolve(scheme);
            QRect box = control->geometry();
            if (auto* check = qobject_cast<QCheckBox*>(control)) {
                QStyleOptionButton option;
                option.initFrom(check);
                box = control->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                          .translated(control->pos());
            }
            // Down from above the control's top edge, a fifth of the way in,
            // clear of the label and the rounded corners.
            const QPoint top(box.left() + box.width() / 5, box.top() - 4);
            const QString read = inward(image, top, QPoint(0, 1), box.height() / 2, ring, fill);
            EXPECT_TRUE(read.startsWith(FocusRingReading::ringThenFill(ring, fill))) << read.toStdString();
            if (!qEnvironmentVariableIsEmpty("ZAZOR_SCREENSHOTS"))
                image.copy(box.adjusted(-8, -8, 8, 8)).scaled(box.size().grownBy(QMargins(8, 8, 8, 8)) * 8)
                    .save(qEnvironmentVariable("ZAZOR_SCREENSHOTS") + QStringLiteral("/focus-%1-%2.png")
                              .arg(QString::fromLatin1(c.what).replace(u' ', u'-')).arg(int(scheme)));
        }
    }
}

// The census of a window's Tab stops names every control that shows no
// ring once Tab reaches it, whatever draws it: one that paints itself with
// no ring, or whose ring its own label covers; the style's controls and
// the ones that draw the ring, over their label too, pass.
TEST_F(FocusRingTest, TheCensusNamesEveryTabStopThatShowsNoRing)
{
    for (const auto preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        Appearance::instance().setPreference(preference);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        const std::pair<const char*, QWidget*> controls[] = {
            {"a button", roleButton(&window, ZazorButtonRole::secondary)},
            {"a primary button", roleButton(&window, ZazorButtonRole::primary)},
            {"a box", checkBox(&window, false)},
            {"a radio", new QRadioButton(QStringLiteral("Adult"), &window)},
            {"no ring", new OwnFace(OwnFace::Ring::none, &window)},
            {"a ring", new OwnFace(OwnFace::Ring::painted, &window)},
            {"a ring under its label", new OwnFace(OwnFace::Ring::underLabel, &window)},
            {"a ring over its label", new OwnFace(OwnFace::Ring::overLabel, &window)},
        };
        for (const auto& [name, control] : controls) {
            control->setObjectName(QString::fromLatin1(name));
            column->addWidget(control, 0, Qt::AlignLeft);
        }
        window.show();
        QStringList ringless;
        for (const FocusRingCensus::Finding& finding :
             FocusRingCensus::ringless(&window, ZazorTokens::focusRing().current()))
            ringless.append(finding.where + u' ' + finding.fault);
        EXPECT_EQ(ringless.size(), 2) << ringless.join(u'\n').toStdString();
        EXPECT_TRUE(ringless.filter(QStringLiteral("no ring ")).size() == 1) << ringless.join(u'\n').toStdString();
        EXPECT_TRUE(ringless.filter(QStringLiteral("a ring under its label ")).size() == 1)
            << ringless.join(u'\n').toStdString();
    }
}

} // namespace focus_ring_test
