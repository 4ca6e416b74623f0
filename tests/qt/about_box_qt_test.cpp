// The about box against a plain widget standing in for the main window: its
// make-up, the splash's single timer firing, Help, About with its OK button,
// and closing by the close key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "qt/about_box_form.h"
#include "qt/startup_qt.h"

namespace {

class AboutBoxTest : public testing::Test {
protected:
    AboutBoxTest()
    {
        vorande::PrepareApplicationLook();
        box = std::make_unique<TAboutBox>(&mainWindow);
        mainWindow.setEnabled(false);
    }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        T* widget = box->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QPushButton* OkButton() const { return Find<QPushButton>("OKButton"); }
    QTimer* Timer() const { return Find<QTimer>("Timer1"); }

    // Lets the box's own timer fire soon instead of after three seconds.
    void LetTimerFire()
    {
        Timer()->setInterval(5);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Timer()->isActive(); }, 2000));
    }

    QWidget mainWindow;
    std::unique_ptr<TAboutBox> box;
};

struct Placement {
    const char* name;
    QRect geometry;  // relative to the box's client area
};

TEST_F(AboutBoxTest, HoldsEveryElementAtItsPlace)
{
    const Placement placements[] = {
        {"Panel1", {0, 0, 375, 195}},    {"ProgramIcon", {8, 8, 41, 41}}, {"ProductName", {56, 8, 112, 29}},
        {"Label3", {8, 56, 317, 16}},    {"Version", {8, 72, 72, 13}},    {"Label4", {8, 88, 48, 13}},
        {"OKButton", {271, 90, 77, 27}}, {"Label2", {8, 136, 345, 17}},   {"Comments", {8, 152, 281, 18}},
        {"Image1", {304, 8, 49, 41}},
    };
    for (const Placement& placement : placements) {
        const QWidget* widget = Find(placement.name);
        ASSERT_NE(widget, nullptr);
        const QRect geometry(widget->mapTo(box.get(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(geometry, placement.geometry) << placement.name;
    }
    EXPECT_EQ(box->size(), QSize(375, 195));
    EXPECT_EQ(box->objectName(), QStringLiteral("AboutBox"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    // Everything but the button lies on the panel.
    EXPECT_EQ(OkButton()->parentWidget(), box.get());
    EXPECT_EQ(Find("Image1")->parentWidget(), Find("Panel1"));
    const auto* panel = Find<QFrame>("Panel1");
    EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
    EXPECT_EQ(panel->frameWidth(), 4);
}

struct TextCase {
    const char* name;
    const char* text;
    const char* family;  // as resolved with the installed fonts
    int pixelSize;
    bool italic;
    QColor colour;
};

TEST_F(AboutBoxTest, ShowsItsTextsInTheirFontsAndColours)
{
    const TextCase cases[] = {
        {"ProductName", "VORANDE", "Liberation Sans", 24, false, QColor(128, 0, 0)},
        {"Label3", "KELMORIS", "Liberation Sans", 13, true, QColor(0, 0, 128)},
        {"Version", "Version 1.1b", "Liberation Sans", 11, false, Qt::black},
        {"Label4", "6/29/98", "Liberation Sans", 11, false, Qt::black},
    };
    for (const TextCase& expected : cases) {
        const auto* label = Find<QLabel>(expected.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(expected.text)) << expected.name;
        const QFontInfo font(label->font());
        EXPECT_EQ(font.family(), QString::fromLatin1(expected.family)) << expected.name;
        EXPECT_EQ(label->font().pixelSize(), expected.pixelSize) << expected.name;
        EXPECT_TRUE(label->font().bold()) << expected.name;
        EXPECT_EQ(label->font().italic(), expected.italic) << expected.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), expected.colour) << expected.name;
    }
    EXPECT_EQ(Find<QLabel>("ProductName")->font().family(), QStringLiteral("MS Sans Serif"));
    // Each text fits its box whole.
    for (const TextCase& expected : cases) {
        const auto* label = Find<QLabel>(expected.name);
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width()) << expected.name;
    }
    EXPECT_EQ(Find<QLabel>("Label3")->font().family(), QStringLiteral("Arial"));
    for (const char* credit : {"Label2", "Comments"}) {
        const auto* label = Find<QLabel>(credit);
        EXPECT_FALSE(label->text().isEmpty()) << credit;
        EXPECT_TRUE(label->wordWrap()) << credit;
        EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1) << credit << ": one line";
    }
    EXPECT_EQ(OkButton()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(OkButton()->icon().isNull());
}

TEST_F(AboutBoxTest, ShowsTheIconAndTheLakeStretched)
{
    const auto* icon = Find<QLabel>("ProgramIcon");
    const auto* lake = Find<QLabel>("Image1");
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(lake->pixmap().size(), QSize(96, 72));
    EXPECT_TRUE(icon->hasScaledContents());
    EXPECT_TRUE(lake->hasScaledContents());
    // The icon keeps to sixteen colours; the lake is full colour.
    const QImage iconImage = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < iconImage.height(); ++y)
        for (int x = 0; x < iconImage.width(); ++x)
            if (qAlpha(iconImage.pixel(x, y)) == 255) colours.insert(iconImage.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_LE(colours.size(), 16);
    EXPECT_FALSE(lake->pixmap().toImage().hasAlphaChannel());
}

TEST_F(AboutBoxTest, IsCreatedWithoutOkButtonAndWithItsTimerRunning)
{
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(OkButton()->isHidden());
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_EQ(Timer()->interval(), 3000);
}

TEST(AboutBoxSplash, StaysUpThreeSecondsFromTheBoxsCreation)
{
    vorande::PrepareApplicationLook();
    QWidget mainWindow;
    mainWindow.setEnabled(false);
    TAboutBox box(&mainWindow);
    // Started after the box was made, this clock shows no more time than has
    // passed since its creation; it is the monotonic clock Qt's timers run on.
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    ASSERT_EQ(QElapsedTimer::clockType(), QElapsedTimer::MonotonicClock);
    auto* timer = box.findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    qint64 firedAfter = -1;
    QObject::connect(timer, &QTimer::timeout, [&] { firedAfter = sinceCreation.nsecsElapsed(); });
    box.ShowSplash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firedAfter >= 0; }, 10000));
    EXPECT_GE(firedAfter, qint64(3000) * 1000 * 1000);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(AboutBoxTest, SplashIsCentredOnTheScreenWithoutOkButton)
{
    box->ShowSplash();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 1);
    EXPECT_FALSE(OkButton()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), box.get());
    EXPECT_FALSE(mainWindow.isEnabled());
}

TEST_F(AboutBoxTest, TimerFiresOnceHidingTheSplashAndEnablingTheMainWindow)
{
    box->ShowSplash();
    LetTimerFire();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(Timer()->isActive());
}

TEST_F(AboutBoxTest, TimerEndsTheAboutStateWhenTheSplashWasClosedEarly)
{
    box->ShowSplash();
    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(Timer()->isActive());

    box->About1Click();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(OkButton()->isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());

    // The one firing hides the box although OK was never pressed.
    LetTimerFire();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());

    // It never fires again: a later about box stays until OK.
    box->About1Click();
    QTest::qWait(50);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());
}

TEST_F(AboutBoxTest, AboutShowsTheOkButtonAndHoldsTheMainWindowUntilOk)
{
    Timer()->stop();
    mainWindow.setEnabled(true);
    box->About1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_TRUE(OkButton()->isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), box.get());

    QTest::mouseClick(OkButton(), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());

    // The button stays for every later showing.
    box->About1Click();
    EXPECT_TRUE(OkButton()->isVisible());
}

struct CloseKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

TEST_F(AboutBoxTest, CloseKeyHidesTheBoxAndEnablesTheMainWindow)
{
    const CloseKey keys[] = {{"Esc", Qt::Key_Escape, Qt::NoModifier}, {"Alt+F4", Qt::Key_F4, Qt::AltModifier}};
    for (const CloseKey& key : keys) {
        for (bool aboutState : {false, true}) {
            mainWindow.setEnabled(false);
            if (aboutState)
                box->About1Click();
            else
                box->ShowSplash();
            ASSERT_TRUE(box->isVisible()) << key.name;
            QTest::keyClick(box.get(), key.key, key.modifiers);
            EXPECT_FALSE(box->isVisible()) << key.name << (aboutState ? " (about)" : " (splash)");
            EXPECT_TRUE(mainWindow.isEnabled()) << key.name << (aboutState ? " (about)" : " (splash)");
        }
    }
}

TEST_F(AboutBoxTest, ClosingByTheWindowSystemRunsFormClose)
{
    box->About1Click();
    EXPECT_TRUE(box->close());
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

}  // namespace
