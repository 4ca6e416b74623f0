// Enter on a focused button of the Printer Setup dialog and the about box
// presses that button; Enter in a value box presses the default button, OK,
// as it always did.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/about_box_form.h"
#include "qt/page_setup_form.h"
#include "qt/press_on_enter_qt.h"

namespace vorande {
namespace {

struct PageSetupKey {
    const char* name;
    const char* focused;  // a button's role text, or the margin box
    Qt::Key key;
    QDialog::DialogCode result;
};

class PageSetupEnter : public testing::TestWithParam<PageSetupKey> {};

TEST_P(PageSetupEnter, PressesTheFocusedButtonOrTheDefault)
{
    const PageSetupKey& c = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PageSetupForm form(printer, nullptr);
    form.setResult(-1);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* buttons = form.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QWidget* target = nullptr;
    if (QLatin1String(c.focused) == QLatin1String("OK")) target = buttons->button(QDialogButtonBox::Ok);
    if (QLatin1String(c.focused) == QLatin1String("Cancel")) target = buttons->button(QDialogButtonBox::Cancel);
    if (target == nullptr) target = form.findChild<QDoubleSpinBox*>(QString::fromLatin1(c.focused));
    ASSERT_NE(target, nullptr) << c.focused;
    target->setFocus();
    QTest::keyClick(target, c.key);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(PressOnEnter, PageSetupEnter,
                         testing::Values(PageSetupKey{"CancelReturn", "Cancel", Qt::Key_Return, QDialog::Rejected},
                                         PageSetupKey{"CancelEnter", "Cancel", Qt::Key_Enter, QDialog::Rejected},
                                         PageSetupKey{"OkReturn", "OK", Qt::Key_Return, QDialog::Accepted},
                                         PageSetupKey{"MarginBoxReturn", "LeftMarginBox", Qt::Key_Return,
                                                      QDialog::Accepted}),
                         [](const testing::TestParamInfo<PageSetupKey>& info) { return std::string(info.param.name); });

TEST(PressOnEnter, EnterOnTheAboutBoxOkButtonClosesIt)
{
    QWidget mainWindow;
    TAboutBox box(&mainWindow);
    box.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    box.About1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST(PressOnEnter, EnterWithAModifierPressesNothing)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Clear"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    PressOnEnter(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->autoDefault());
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vorande
