// TAboutBox: the borderless box with the program's name, version and credits.
// At start-up it is the splash that holds the main window disabled until its
// timer fires once, three seconds after the box was created; later Help,
// About shows it again with an OK button.
#pragma once

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 375;
    static constexpr int kHeight = 195;
    static constexpr int kSplashMilliseconds = 3000;

    // The box enables and disables mainWindow, which must not be its parent:
    // a disabled parent would disable the box and its OK button as well.
    explicit TAboutBox(QWidget* mainWindow, QWidget* parent = nullptr);

    // Start-up: shown centred on the screen, without the OK button.
    void ShowSplash();

    // The timer has elapsed: it never fires again; the box goes and the main
    // window takes input, whatever state either is in.
    void Timer1Timer();
    void OKButtonClick();
    // The box is being closed by the close key (Esc, Alt+F4) or the system.
    void FormClose();
    // Help, About: the box with its OK button, until OK or the close key.
    void About1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Esc is the close key.
    void reject() override;

private:
    void Present();

    QPointer<QWidget> mainWindow_;
    QFrame* panel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QTimer* timer_ = nullptr;
};
