// SPDX-License-Identifier: GPL-3.0-or-later
// Settings screen 初期設定１; see tsyokisettei.h.
#include "app/ui/tsyokisettei.h"

#include "app/login.h"
#include "app/registermessages.h"
#include "app/ui/hiddenarea.h"
#include "app/ui/tkengen.h"
#include "store/captions.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/fieldwidth.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace k9 {
namespace {

// The limit is enforced by limitToCp932Width with maxBytes, not by setMaxLength. For example, the
// seal captions get 8 and the corporation name gets 100.
QLineEdit* textField(const QString& name, int maxBytes, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    limitToCp932Width(edit, maxBytes);
    return edit;
}

// Here the limit is a plain character count through setMaxLength. The hints only advise the input
// method and reject nothing.
QLineEdit* latinField(const QString& name, int maxLength, Qt::InputMethodHints hints, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setInputMethodHints(hints);
    return edit;
}

// Each radio button's id is its index in choices, so the checked id is the stored number itself,
// for example 0 for 和暦表示 and 1 for 西暦表示. The group is handed back through the reference parameter
// and is owned by the box.
QGroupBox* choiceBox(const QString& title, const QString& name, const QStringList& choices,
                     QButtonGroup*& group, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    return box;
}

// A stored value with no button falls back to the first choice, so a group is not left unchecked.
// For example, a stored 7 for the three tax choices shows 本則計算, and so does -1.
void check(QButtonGroup* group, int id) {
    if (auto* b = group->button(id))
        b->setChecked(true);
    else if (auto* first = group->button(0))
        first->setChecked(true);
}

} // namespace

TSyokisettei::TSyokisettei(Session& session, Prompter& prompter, QWidget* parent)
    : EnterDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("TSyokisettei"));
    setWindowTitle(dataPathCaption(m_session.dataPath));

    auto* heading = new QLabel(msg::settingsCaption(), this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    heading->setFont(f);

    // The field takes ten characters, enough for a date such as 2024/04/01, with date and number
    // hints for the input method.
    m_fiscalStart =
        latinField(QStringLiteral("fiscalYearStart"), 10, Qt::ImhDate | Qt::ImhPreferNumbers, this);
    m_fiscalStart->setFixedWidth(110);
    auto* fiscalRow = new QHBoxLayout;
    fiscalRow->addWidget(m_fiscalStart);
    fiscalRow->addWidget(new QLabel(msg::fiscalStartExample(), this));
    fiscalRow->addStretch(1);

    auto* sealBox = new QGroupBox(QStringLiteral("職印"), this);
    auto* sealLayout = new QHBoxLayout(sealBox);
    // Five columns, each with a caption from sealColumn(i) over a field named seal1 to seal5.
    // m_seals[i] keeps the same order that showSettings and editedSettings index by.
    for (int i = 0; i < 5; ++i) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(sealColumn(i), sealBox), 0, Qt::AlignHCenter);
        auto* seal = textField(QStringLiteral("seal%1").arg(i + 1), 8, sealBox);
        seal->setFixedWidth(80);
        m_seals[static_cast<size_t>(i)] = seal;
        column->addWidget(seal);
        sealLayout->addLayout(column);
    }
    sealLayout->addStretch(1);

    m_corporation = textField(QStringLiteral("corporationName"), 100, this);
    m_corporation->setMinimumWidth(420);
    // The stored passwords are hashes: the fields open empty and only a typed one is stored.
    for (QLineEdit** field : {&m_userPassword, &m_viewPassword}) {
        *field = latinField(field == &m_userPassword ? QStringLiteral("userPassword")
                                                     : QStringLiteral("viewOnlyPassword"),
                            kMaxPasswordLength, Qt::ImhPreferNumbers | Qt::ImhSensitiveData, this);
        (*field)->setFixedWidth(200);
        (*field)->setEchoMode(QLineEdit::PasswordEchoOnEdit);
        (*field)->setPlaceholderText(QStringLiteral("変更しない場合は空欄"));
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会計期首"), fiscalRow);
    form->addRow(sealBox);
    form->addRow(QStringLiteral("法人名の変更"), m_corporation);
    // The captions stay short; what a password may be is the tooltip of the caption and the
    // field, and the refusal of a wrong one names it again.
    m_userPassword->setToolTip(msg::userPasswordRule());
    m_viewPassword->setToolTip(msg::viewOnlyPasswordRule());
    // The password tooltips are set above this loop because each caption copies its field's
    // tooltip. The buddy links the caption to its field, and the caption's object name is the
    // field's name plus "Caption".
    for (QLineEdit* field : {m_userPassword, m_viewPassword}) {
        auto* caption = new QLabel(field == m_userPassword ? QStringLiteral("ユーザーパスワード")
                                                           : QStringLiteral("見るだけパスワード"),
                                   this);
        caption->setObjectName(field->objectName() + QStringLiteral("Caption"));
        caption->setToolTip(field->toolTip());
        caption->setBuddy(field);
        form->addRow(caption, field);
    }

    auto* choices = new QHBoxLayout;
    // The order of the choice lists fixes the stored numbers: for example, taxMethod 2 is しない and
    // cashEntryButton 1 is 表示しない.
    choices->addWidget(choiceBox(QStringLiteral("印刷時の表示選択"), QStringLiteral("datePrintStyle"),
                                 {QStringLiteral("和暦表示"), QStringLiteral("西暦表示")}, m_dateStyle,
                                 this));
    choices->addWidget(
        choiceBox(QStringLiteral("消費税計算の選択"), QStringLiteral("taxMethod"),
                  {QStringLiteral("本則計算"), QStringLiteral("簡易計算"), QStringLiteral("しない")},
                  m_taxMethod, this));
    choices->addWidget(choiceBox(QStringLiteral("現預金入力ボタン"), QStringLiteral("cashEntryButton"),
                                 {QStringLiteral("表示する"), QStringLiteral("表示しない")}, m_cashEntry,
                                 this));

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // The close button goes through accept and therefore through done, which is where the settings
    // are stored.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    // A double click on this 18-pixel area opens the access-code screen.
    auto* hidden = new HiddenArea(this);
    hidden->setObjectName(QStringLiteral("accessCodeArea"));
    hidden->setFixedHeight(18);
    connect(hidden, &HiddenArea::doubleClicked, this, &TSyokisettei::openAccessCodes);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(hidden);

    // If loading fails, the error is reported and the screen shows a default-built
    // CorporationSettings, so every field and choice still gets a value.
    try {
        showSettings(loadSettings(m_session));
    } catch (const K9Error& e) {
        m_prompter.reportError(e.message());
        showSettings(CorporationSettings{});
    }
    m_fiscalStart->setFocus();
    disableDefaultButtons();
}

void TSyokisettei::showSettings(const CorporationSettings& s) {
    m_fiscalStart->setText(s.fiscalYearStart);
    for (size_t i = 0; i < m_seals.size(); ++i)
        m_seals[i]->setText(s.seals[i]);
    m_corporation->setText(s.corporationName);
    m_userPassword->setText(s.userPassword);
    m_viewPassword->setText(s.viewOnlyPassword);
    check(m_dateStyle, s.datePrintStyle);
    check(m_taxMethod, s.taxMethod);
    check(m_cashEntry, s.cashEntryButton);
}

// QButtonGroup::checkedId gives -1 when no button is checked, and std::max turns that into choice
// 0.
CorporationSettings TSyokisettei::editedSettings() const {
    CorporationSettings s;
    s.fiscalYearStart = m_fiscalStart->text();
    for (size_t i = 0; i < m_seals.size(); ++i)
        s.seals[i] = m_seals[i]->text();
    s.corporationName = m_corporation->text();
    s.userPassword = m_userPassword->text();
    s.viewOnlyPassword = m_viewPassword->text();
    s.datePrintStyle = std::max(0, m_dateStyle->checkedId());
    s.taxMethod = std::max(0, m_taxMethod->checkedId());
    s.cashEntryButton = std::max(0, m_cashEntry->checkedId());
    return s;
}

// A view-only session never stores anything, so for it this always returns Rejected. Elsewhere it
// returns Accepted only when saveSettings succeeded during done.
int TSyokisettei::exec() {
    QDialog::exec();
    return m_saved ? QDialog::Accepted : QDialog::Rejected;
}

// A refused value (SettingsInputError) returns before QDialog::done, so the screen stays open with
// its edits. Focus goes to the password field named by the error, and to the fiscal-year start for
// every other field. Any other K9Error is reported and the screen still closes, with m_saved left
// false.
void TSyokisettei::done(int result) {
    if (m_session.viewOnly != 1) {
        try {
            saveSettings(m_session, editedSettings());
            m_saved = true;
        } catch (const SettingsInputError& e) {
            m_prompter.message(e.message(), MessageIcon::Warning);
            QLineEdit* field = m_fiscalStart;
            if (e.field() == SettingsField::UserPassword)
                field = m_userPassword;
            else if (e.field() == SettingsField::ViewOnlyPassword)
                field = m_viewPassword;
            field->setFocus();
            field->selectAll();
            return;
        } catch (const K9Error& e) {
            m_prompter.reportError(e.message());
        }
    }
    QDialog::done(result);
}

// The access-code screen runs modally over this one and stores its own values when it closes.
void TSyokisettei::openAccessCodes() {
    TKengen codes(m_session, m_prompter, this);
    codes.exec();
}

} // namespace k9
