#include "qt/about_box_form.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "qt/press_on_enter_qt.h"
#include "qt/widget_kit_qt.h"

namespace {

QFont SansSerifFont(int pixelHeight)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

QLabel* PlaceText(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const QFont& font,
                  const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The name's box was sized for a narrower face than the one that stands in
// for it here: close up the letters until the whole name fits.
void FitTextToWidth(QLabel* label)
{
    QFont font = label->font();
    for (qreal spacing = 0; spacing >= -3; spacing -= 0.25) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        if (QFontMetricsF(font).horizontalAdvance(label->text()) <= label->width()) break;
    }
    label->setFont(font);
}

QLabel* PlacePicture(QWidget* parent, const char* name, const QString& resource, const QRect& geometry)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setPixmap(vorande::PngPixmap(resource));
    picture->setScaledContents(true);
    picture->setGeometry(geometry);
    return picture;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kWidth, kHeight);
    // While the box shows it alone takes input: a click on the disabled main
    // window must not take the keyboard from it.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 0, kWidth, kHeight);
    // Raised outer and inner bevels, each two pixels wide.
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(4);

    PlacePicture(panel_, "ProgramIcon", QStringLiteral(":/icons/vorande.png"), QRect(8, 8, 41, 41));
    FitTextToWidth(PlaceText(panel_, "ProductName", QStringLiteral("VORANDE"), QRect(56, 8, 112, 29), SansSerifFont(24),
                             QColor(128, 0, 0)));
    PlaceText(panel_, "Label3", QStringLiteral("KELMORIS"), QRect(8, 56, 317, 16), vorande::ArialFont(13, true, true),
              QColor(0, 0, 128));
    PlaceText(panel_, "Version", QStringLiteral("Version 1.1b"), QRect(8, 72, 72, 13), SansSerifFont(11), Qt::black);
    PlaceText(panel_, "Label4", QStringLiteral("6/29/98"), QRect(8, 88, 48, 13), SansSerifFont(11), Qt::black);
    QLabel* development =
        PlaceText(panel_, "Label2", QStringLiteral("Developed for screening the eutrophication of lakes"),
                  QRect(8, 136, 345, 17), SansSerifFont(11), Qt::black);
    development->setWordWrap(true);
    QLabel* programming = PlaceText(panel_, "Comments", QStringLiteral("Programmed by the VORANDE developers"),
                                    QRect(8, 152, 281, 18), SansSerifFont(11), Qt::black);
    programming->setWordWrap(true);
    PlacePicture(panel_, "Image1", QStringLiteral(":/pictures/lake.png"), QRect(304, 8, 49, 41));

    // The button belongs to the box, not to the panel, and lies above it.
    okButton_ = new QPushButton(vorande::PngIcon(QStringLiteral(":/icons/ok.png")), QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setFont(SansSerifFont(11));
    okButton_->setGeometry(271, 90, 77, 27);
    okButton_->setDefault(true);
    vorande::PressOnEnter(okButton_);
    okButton_->hide();
    connect(okButton_, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // The splash's timer runs from the box's creation and fires once. A
    // coarse timer may fire up to 5 % early; a precise one never fires
    // before its interval has passed on the monotonic clock.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kSplashMilliseconds);
    connect(timer_, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    timer_->start();
}

void TAboutBox::ShowSplash() { Present(); }

void TAboutBox::Timer1Timer()
{
    timer_->stop();
    hide();
    if (mainWindow_) mainWindow_->setEnabled(true);
}

void TAboutBox::OKButtonClick()
{
    if (mainWindow_) mainWindow_->setEnabled(true);
    hide();
}

void TAboutBox::FormClose()
{
    if (mainWindow_) mainWindow_->setEnabled(true);
    hide();
}

void TAboutBox::About1Click()
{
    if (mainWindow_) mainWindow_->setEnabled(false);
    okButton_->setVisible(true);
    Present();
    okButton_->setFocus();
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Without a title bar no window manager may offer the close key, so the
    // box takes Alt+F4 itself.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::reject() { close(); }

void TAboutBox::Present()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    activateWindow();
}
