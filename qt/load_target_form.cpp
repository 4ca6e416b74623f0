#include "qt/load_target_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/widget_kit_qt.h"

using namespace vorande;

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 414;
constexpr int kBoxX = 230;
constexpr int kBoxWidth = 170;

QStringList Choices(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts) list << ToQt(text);
    return list;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const char* caption, int x, int width)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(ArialFont(12));
    button->setGeometry(x, kHeight - 38, width, 27);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TLoadTargetForm::TLoadTargetForm(MainWindowState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    const LoadTargetCaptions& captions = kLoadTargetCaptions;
    setObjectName(QStringLiteral("LoadTargetForm"));
    setWindowTitle(QString::fromUtf8(captions.title));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    setFont(ArialFont(12));

    PlaceLabel(this, QString::fromUtf8(captions.goal), 12, 14, ArialFont(12));
    goal_ = new QComboBox(this);
    goal_->setObjectName(QStringLiteral("GoalComboBox"));
    goal_->addItems(Choices(LoadTargetKindCaptions()));
    goal_->setGeometry(100, 10, kWidth - 112, 24);

    PlaceLabel(this, QString::fromUtf8(captions.value), 12, 46, ArialFont(12));
    value_ = PlaceEdit(this, "ValueEditBox", 100, 42, 90, 24, ArialFont(12));

    PlaceLabel(this, QString::fromUtf8(captions.confidence), 12, 78, ArialFont(12));
    confidence_ = new QComboBox(this);
    confidence_->setObjectName(QStringLiteral("ConfidenceComboBox"));
    confidence_->addItems(Choices(LoadTargetConfidenceCaptions()));
    confidence_->setGeometry(100, 74, 90, 24);

    auto* results = new QGroupBox(QString::fromUtf8(captions.results), this);
    results->setObjectName(QStringLiteral("ResultsGroupBox"));
    results->setFont(ArialFont(13));
    results->setGeometry(8, 108, kWidth - 16, 222);
    allowableAvgInTP_ = addResultRow(results, captions.allowableAvgInTP, "AllowableAvgInTPEditBox", 22);
    allowablePhosLoad_ = addResultRow(results, captions.allowablePhosLoad, "AllowableLoadEditBox", 47);
    phosLoad_ = addResultRow(results, captions.phosLoad, "TodaysLoadEditBox", 72);
    loadReduction_ = addResultRow(results, captions.loadReduction, "LoadReductionEditBox", 97);
    allowableStreamP_ = addResultRow(results, captions.allowableStreamP, "StreamPEditBox", 122);
    predTP_ = addResultRow(results, captions.predTP, "PredTPEditBox", 147);
    predChlrA_ = addResultRow(results, captions.predChlrA, "PredChlrAEditBox", 172);
    predSecchi_ = addResultRow(results, captions.predSecchi, "PredSecchiEditBox", 197);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("LoadTargetMessage"));
    message_->setFont(ArialFont(12, false));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setGeometry(12, 336, kWidth - 24, 36);

    apply_ = PlaceButton(this, "ApplyStreamPBtn", captions.apply, 8, 140);
    auto* help = PlaceButton(this, "TargetHelpBtn", captions.help, kWidth - 8 - 89 - 8 - 89, 89);
    // No default button: the results follow every keystroke, so Enter in the
    // value box has nothing to confirm and must not close the dialog.
    auto* close = PlaceButton(this, "TargetCloseBtn", captions.close, kWidth - 8 - 89, 89);

    connect(goal_, &QComboBox::currentIndexChanged, this, [this](int index) {
        LoadTargetKindChange(dialog_, index);
        refresh();
    });
    connect(value_, &QLineEdit::textChanged, this, [this](const QString& text) {
        dialog_.valueText = ToStd(text);
        refresh();
    });
    connect(confidence_, &QComboBox::currentIndexChanged, this, [this](int index) {
        dialog_.confidenceIndex = index;
        refresh();
    });
    connect(apply_, &QPushButton::clicked, this, &TLoadTargetForm::ApplyStreamPBtnClick);
    connect(help, &QPushButton::clicked, this, &TLoadTargetForm::HelpBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    refresh();
}

QLineEdit* TLoadTargetForm::addResultRow(QWidget* group, const char* caption, const char* name, int y)
{
    QLabel* label = PlaceLabel(group, QString::fromUtf8(caption), 8, y + 2, ArialFont(12));
    label->setFixedHeight(20);
    QLineEdit* edit = PlaceEdit(group, name, kBoxX, y, kBoxWidth, 22, ArialFont(12));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

void TLoadTargetForm::refresh()
{
    view_ = ShowLoadTarget(state_.run, dialog_, state_.separators);
    goal_->blockSignals(true);
    goal_->setCurrentIndex(dialog_.kindIndex);
    goal_->blockSignals(false);
    ShowText(value_, dialog_.valueText);
    confidence_->setEnabled(view_.confidenceEnabled);
    ShowText(allowableAvgInTP_, view_.allowableAvgInTP);
    ShowText(allowablePhosLoad_, view_.allowablePhosLoad);
    ShowText(phosLoad_, view_.phosLoad);
    ShowText(loadReduction_, view_.loadReduction);
    ShowText(allowableStreamP_, view_.allowableStreamP);
    ShowText(predTP_, view_.predTP);
    ShowText(predChlrA_, view_.predChlrA);
    ShowText(predSecchi_, view_.predSecchi);
    message_->setText(ToQt(view_.message));
    apply_->setEnabled(!view_.streamPText.empty());
}

void TLoadTargetForm::Show()
{
    refresh();
    CentreFrameOnScreen(this, parentWidget());
    show();
    raise();
    activateWindow();
    value_->setFocus();
    value_->selectAll();
}

void TLoadTargetForm::ApplyStreamPBtnClick()
{
    if (!ApplyLoadTargetStreamP(state_.sheet, view_)) return;
    emit streamPApplied();
    // The user calculates next, in the main window.
    hide();
}

void TLoadTargetForm::HelpBtnClick()
{
    if (helpHandler_) helpHandler_(QStringLiteral("vorhelp.hlp"), kLoadTargetHelpContext);
}
