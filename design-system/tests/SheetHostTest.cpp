/*
 * Drives SheetHost, which shows a dialog for an identity string and gets its content from a
 * builder, over a real window. A new identity swaps the dialog, an empty one closes it, and a
 * close from the user's side calls the write-back so that the owner's value is cleared too. Hosts
 * in the same window take turns: a second one waits until the first has no sheet. The tests judge
 * by the dialog's parent, size and visibility, and by how many contents were built.
 */
#include "design-system/ui/SheetHost.h"

#include "design-system/ui/SheetDialog.h"
#include "design-system/ui/SheetScrim.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A model with an optional sheet value, as screens hold them.
class SheetModel : public QObject {
    Q_OBJECT
public:
    // Without a value no sheet is wanted; the string itself serves as the sheet's identity.
    std::optional<QString> sheet;
    void setSheet(std::optional<QString> value)
    {
        // Stored before the signal goes out, because the bound host reads the value while
        // changed() is being delivered.
        sheet = std::move(value);
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

class SheetHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(300, 200);
        // Siblings in one window, so hosts on anchor_ and other_ compete for the same place.
        anchor_ = new QWidget(&window_);
        other_ = new QWidget(&window_);
        window_.show();
    }

    // Counts when the builder runs, not when it is made, so builds_ shows whether a host really
    // asked for content. The text is also the object name, by which findChild() finds the label.
    SheetHost::Builder label(const QString& text)
    {
        return [this, text] {
            ++builds_;
            auto* l = new QLabel(text);
            l->setObjectName(text);
            return l;
        };
    }

    // The fixture outlives the local variables of a test, so a host on the stack is gone before
    // its anchor and window.
    QWidget window_;
    QWidget* anchor_ = nullptr;
    QWidget* other_ = nullptr;
    int builds_ = 0;
};

TEST_F(SheetHostTest, SameIdentityKeepsTheSheetAndANewOneReplacesIt)
{
    SheetHost host(anchor_);
    QStringList dismissedIds;
    int writeBacks = 0;
    host.setOnDismiss([&](const QString& id) { dismissedIds << id; });
    host.setWriteBack([&] { ++writeBacks; });

    host.present(QStringLiteral("a"), label(QStringLiteral("first")));
    // Turns null if the dialog is deleted, so the check after the swap accepts a dialog that is
    // either deleted or hidden.
    QPointer<QDialog> first = host.dialog();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowModality(), Qt::WindowModal);
    // The parent is the anchor's window, not the anchor itself.
    EXPECT_EQ(first->parentWidget(), &window_);
    EXPECT_TRUE(first->findChild<QLabel*>(QStringLiteral("first")));

    host.present(QStringLiteral("a"), label(QStringLiteral("again")));
    EXPECT_EQ(host.dialog(), first.data());
    // The second builder never ran: the same identity leaves the open sheet and its content alone.
    EXPECT_EQ(builds_, 1);

    host.present(QStringLiteral("b"), label(QStringLiteral("second")));
    ASSERT_TRUE(host.dialog());
    EXPECT_NE(host.dialog(), first.data());
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(host.identity(), QStringLiteral("b"));
    // The dismissal of "a" is reported even though another sheet took its place; only the
    // write-back is kept for closes by the user.
    EXPECT_EQ(dismissedIds, QStringList{QStringLiteral("a")});
    EXPECT_EQ(writeBacks, 0); // replaced by the model, not closed by the user

    host.present(QString(), {});
    EXPECT_FALSE(host.isPresented());
    EXPECT_EQ(dismissedIds, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(writeBacks, 0);
}

// A screen made before it is placed may present a sheet at once: the sheet
// follows it into the window it comes to show in, centred there.
TEST_F(SheetHostTest, ASheetOfAScreenPlacedLaterMovesOverItsWindow)
{
    window_.move(200, 150);
    auto* screen = new QWidget;
    auto* host = new SheetHost(screen);
    host->present(QStringLiteral("a"), label(QStringLiteral("early")));
    ASSERT_TRUE(host->dialog());
    // The screen has no parent yet, so it is its own window and the sheet hangs on it for now.
    EXPECT_EQ(host->dialog()->parentWidget(), screen);

    auto* layout = new QVBoxLayout(&window_);
    // Putting the screen in the layout gives it window_ as its parent, which is the move the sheet
    // has to follow.
    layout->addWidget(screen);
    screen->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(host->dialog());
    EXPECT_EQ(host->dialog()->parentWidget(), &window_);
    EXPECT_TRUE(host->dialog()->isVisible());
    EXPECT_TRUE(host->dialog()->findChild<QLabel*>(QStringLiteral("early")));
    EXPECT_EQ(builds_, 1) << "the same sheet, not a new one";
    const QPoint centre = window_.mapToGlobal(window_.rect().center());
    const QPoint sheetCentre = host->dialog()->geometry().center();
    // The length is the horizontal plus the vertical offset, so 5 and 3 would pass while 5 and 4
    // would not.
    EXPECT_LE((centre - sheetCentre).manhattanLength(), 8) << "centred, not at the top-left corner";
    EXPECT_TRUE(host->dialog()->isModal() || host->dialog()->windowModality() == Qt::WindowModal);
    delete screen;
}

TEST_F(SheetHostTest, ClosingByTheUserWritesBackToTheModel)
{
    // Declared before the host so that it outlives the host bound to it.
    SheetModel model;
    SheetHost host(anchor_);
    // The three callbacks give the identity, with empty for no sheet, then the content, then the
    // write-back. The builder reads the optional without a check, so it may run only while a value
    // is set.
    host.bind(
        &model, &SheetModel::changed, [&] { return model.sheet.value_or(QString()); },
        [&] { return new QLabel(*model.sheet); }, [&] { model.setSheet(std::nullopt); });

    model.setSheet(QStringLiteral("item-1"));
    ASSERT_TRUE(host.isPresented());
    // The write-back clears the model, which emits changed() again, so the host is asked for its
    // identity while it is still closing.
    host.dialog()->reject(); // Escape or the close button
    EXPECT_FALSE(model.sheet.has_value());
    EXPECT_FALSE(host.isPresented());

    // The content can close its own sheet, as the user would.
    model.setSheet(QStringLiteral("item-2"));
    auto* content = host.dialog()->findChild<QLabel*>();
    ASSERT_TRUE(content);
    // Needs only a widget inside the sheet, so content can close itself without knowing its host.
    EXPECT_TRUE(SheetHost::dismissSheet(content));
    EXPECT_FALSE(model.sheet.has_value());

    // The model clearing its value closes the sheet.
    model.setSheet(QStringLiteral("item-3"));
    // Taken before the value is cleared, since the host no longer presents this dialog afterwards.
    QPointer<QDialog> dialog = host.dialog();
    model.setSheet(std::nullopt);
    EXPECT_FALSE(host.isPresented());
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(SheetHostTest, ASheetDimsItsWindowAndCastsItsShadowUntilItCloses)
{
    window_.resize(400, 300);
    QCoreApplication::processEvents();
    // The shade without a sheet, for comparison. The dialog is a window of its own and is not part
    // of a grab of window_, so a darker pixel later comes from the scrim.
    const QColor before = window_.grab().toImage().pixelColor(5, 5);
    SheetHost host(anchor_);
    host.present(QStringLiteral("a"), label(QStringLiteral("first")));
    auto* scrim = window_.findChild<SheetScrim*>();
    ASSERT_NE(scrim, nullptr);
    EXPECT_TRUE(scrim->isVisible());
    EXPECT_EQ(scrim->geometry(), window_.rect());
    EXPECT_LT(window_.grab().toImage().pixelColor(5, 5).lightness(), before.lightness());
    // The scrim follows the window and lies over what it shows later.
    window_.resize(500, 320);
    auto* later = new QLabel(QStringLiteral("later"), &window_);
    later->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(scrim->geometry(), window_.rect());
    // The order of child widgets is their stacking order, so being last means the scrim lies above
    // the label added after it.
    EXPECT_EQ(window_.children().last(), scrim);
    EXPECT_FALSE(scrim->sheetRect().isEmpty());

    QTest::keyClick(host.dialog(), Qt::Key_Escape);
    EXPECT_EQ(window_.findChild<SheetScrim*>(), nullptr);
}

// A sheet opens at its content's size but never below the least a sheet
// has, which a list in a scroll area asks for less than; a content of a
// fixed size keeps its size.
TEST_F(SheetHostTest, ASheetOpensAtLeastAtTheLeastSizeOfASheet)
{
    window_.resize(1000, 800);
    // The dialog adds its edge on both sides of the content, so a form 640 wide needs 640 + 2 *
    // edge. The least size is compared with the whole dialog, edges included.
    const int edges = 2 * SheetDialog::edge;
    const QSize least(SheetHost::minimumWidth, SheetHost::minimumHeight);
    struct Case {
        const char* name;
        std::function<QWidget*()> build;
        QSize size;
    };
    const QList<Case> cases{
        {"a short line", [] { return new QLabel(QStringLiteral("Change history")); }, least},
        {"a scrolled list",
         [] {
             auto* scroll = new QScrollArea;
             scroll->setWidgetResizable(true);
             scroll->setWidget(new QLabel(QStringLiteral("Busy times for circles")));
             return scroll;
         },
         least},
        {"a large form",
         [] {
             auto* form = new QWidget;
             // A plain widget without a layout has no size hint, so this minimum is what the sheet
             // has to go by.
             form->setMinimumSize(640, 500);
             return form;
         },
         QSize(640 + edges, 500 + edges)},
        {"a fixed size",
         [] {
             auto* fixed = new QWidget;
             // Sets minimum and maximum alike, so the content can't be stretched to fill a larger
             // sheet.
             fixed->setFixedSize(200, 120);
             return fixed;
         },
         QSize(200 + edges, 120 + edges)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case: its end closes the sheet and frees the window for the next
        // one.
        SheetHost host(anchor_);
        host.present(QStringLiteral("sheet"), c.build);
        ASSERT_TRUE(host.dialog());
        EXPECT_EQ(host.dialog()->size(), c.size);
    }
}

TEST_F(SheetHostTest, AWindowShowsOneSheetAtATime)
{
    SheetHost first(anchor_);
    SheetHost second(other_);
    first.present(QStringLiteral("a"), label(QStringLiteral("first")));
    // The request is kept while the window is taken, and "b" comes up later without a second call.
    second.present(QStringLiteral("b"), label(QStringLiteral("second")));
    EXPECT_TRUE(first.isPresented());
    EXPECT_FALSE(second.isPresented()); // waits for the window

    // Replacing its own sheet does not hand the window over.
    first.present(QStringLiteral("a2"), label(QStringLiteral("first again")));
    EXPECT_TRUE(first.isPresented());
    EXPECT_FALSE(second.isPresented());

    // The window passes on within this call: "b" is already up when reject() returns.
    first.dialog()->reject();
    EXPECT_FALSE(first.isPresented());
    ASSERT_TRUE(second.isPresented());
    EXPECT_EQ(second.identity(), QStringLiteral("b"));
}

TEST_F(SheetHostTest, ASheetMayPresentItsOwnSheet)
{
    SheetHost outer(anchor_);
    QWidget* inner = nullptr;
    outer.present(QStringLiteral("outer"), [&] {
        inner = new QWidget;
        new QVBoxLayout(inner);
        return inner;
    });
    // Holds because present() runs the builder before it returns.
    ASSERT_TRUE(inner);
    // Declared after outer, so it is destroyed first, while its anchor inside the outer sheet
    // still exists.
    SheetHost nested(inner);
    nested.present(QStringLiteral("nested"), label(QStringLiteral("nested")));
    ASSERT_TRUE(nested.isPresented());
    // The nested host's window is the outer dialog, so the sheet already open over window_ does
    // not make it wait.
    EXPECT_EQ(nested.dialog()->parentWidget(), outer.dialog());
}

TEST_F(SheetHostTest, AHostThatGoesAwayTakesItsSheetAndFreesTheWindow)
{
    // On the heap so that the host can go while its anchor and the window stay.
    auto* first = new SheetHost(anchor_);
    SheetHost second(other_);
    first->present(QStringLiteral("a"), label(QStringLiteral("first")));
    QPointer<QDialog> dialog = first->dialog();
    second.present(QStringLiteral("b"), label(QStringLiteral("second")));
    // Has to close the sheet and also let the waiting host in, or "b" would never show.
    delete first;
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_TRUE(second.isPresented());
}

// Return presses the button the content made the default and no other: not
// the first button as the sheet opens, nor a button that has the focus,
// nor one the content adds later.
TEST_F(SheetHostTest, ReturnPressesOnlyTheContentsDefaultButton)
{
    struct Case {
        const char* name;
        bool confirmIsDefault;
        // The button that gets the focus before Return is sent; null sends the key to the dialog
        // itself.
        const char* focus;
        const char* pressed;
    };
    const QList<Case> cases{
        {"no default", false, nullptr, ""},
        {"no default, Cancel focused", false, "cancel", ""},
        {"no default, a later button focused", false, "later", ""},
        {"the confirming default", true, nullptr, "confirm"},
        {"the confirming default, Cancel focused", true, "cancel", "confirm"},
        {"the confirming default, a later button focused", true, "later", "confirm"},
    };
    for (const Case& c : cases) {
        // Declared before the host because the buttons' click handlers write to it for as long as
        // the sheet exists.
        QString pressed;
        QWidget* content = nullptr;
        auto add = [&](QWidget* parent, const char* name) {
            auto* button = new QPushButton(QString::fromLatin1(name), parent);
            button->setObjectName(QString::fromLatin1(name));
            // Needs a layout on the parent, which is why the builder installs one before it adds
            // buttons.
            parent->layout()->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, [&pressed, name] { pressed = QString::fromLatin1(name); });
            return button;
        };
        SheetHost host(anchor_);
        host.present(QStringLiteral("a"), [&] {
            content = new QWidget;
            new QVBoxLayout(content);
            add(content, "cancel");
            add(content, "confirm")->setDefault(c.confirmIsDefault);
            return content;
        });
        ASSERT_TRUE(host.isPresented()) << c.name;
        QDialog* dialog = host.dialog();
        // Added once the sheet is open, so it covers buttons absent when the host took the
        // content, and it needs its own show().
        add(content, "later")->show();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog)) << c.name;
        // QDialog by itself would make the first auto-default button the default when it opens,
        // and Cancel comes first.
        EXPECT_FALSE(content->findChild<QPushButton*>(QStringLiteral("cancel"))->isDefault()) << c.name;
        QWidget* target = dialog;
        if (c.focus) {
            target = content->findChild<QPushButton*>(QString::fromLatin1(c.focus));
            target->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(target->hasFocus()) << c.name;
            // An auto-default button would become the default just by taking the focus.
            EXPECT_FALSE(static_cast<QPushButton*>(target)->isDefault()) << c.name;
        }
        // A focused button that is not auto-default leaves Return alone, so the key climbs to the
        // dialog, which clicks its default. With Cancel focused and "confirm" the default,
        // "confirm" is pressed.
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(pressed, QString::fromLatin1(c.pressed)) << c.name;
    }
}

} // namespace

#include "SheetHostTest.moc"
