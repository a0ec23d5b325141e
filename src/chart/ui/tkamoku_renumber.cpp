// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ui/tkamoku_renumber.h"

#include "chart/chartrenumber.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "widgets/busy.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

namespace {

// A typed number; anything else counts as 0.
long long number(const QLineEdit* edit) {
    // toLongLong fails on empty, non-numeric or out-of-range text, and any failure counts as 0.
    // For example " 120 " trims to 120, while "12a" or a blank field gives 0.
    bool ok = false;
    const long long n = edit->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// Builds the note, three number fields and the two buttons. The dialog keeps references to chart,
// work and prompter, so they must outlive it.
Tkamoku_Renumber::Tkamoku_Renumber(Database& chart, Database* work, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_chart(chart), m_work(work), m_prompter(prompter) {
    setObjectName(QStringLiteral("Tkamoku_Renumber"));
    setWindowTitle(QStringLiteral("科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ"));
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(QStringLiteral("この処理を実行すると、科目ｺｰﾄﾞは１０番刻みでﾘﾅﾝﾊﾞﾘﾝｸﾞされます。"), this);
    note->setObjectName(QStringLiteral("note"));
    layout->addWidget(note);
    auto* form = new QFormLayout;
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Codes are capped at five characters, so a typed value is at most 99999.
        e->setMaxLength(5);
        return e;
    };
    m_first = edit("firstCode");
    m_last = edit("lastCode");
    m_newStart = edit("newStart");
    form->addRow(QStringLiteral("開始番号"), m_first);
    form->addRow(QStringLiteral("終了番号"), m_last);
    form->addRow(QStringLiteral("新しい開始番号"), m_newStart);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton(QStringLiteral("実　　行"), this);
    run->setObjectName(QStringLiteral("run"));
    run->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &Tkamoku_Renumber::runClicked);
    // "閉じる" always ends with Accepted, whether or not anything ran; the caller learns of a
    // renumbering through changed().
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tkamoku_Renumber::runClicked() {
    // No, Cancel or closing the question box all return before the chart is read.
    if (m_prompter.ask(QStringLiteral("実行してもよいですか。"), MessageIcon::Question,
                       Buttons::YesNoCancel) != Answer::Yes)
        return;
    try {
        BusyCursor busy;
        // Each field is read through number(), so a blank or unreadable field enters the plan as
        // 0.
        const auto changes =
            renumber::planRange(m_chart, number(m_first), number(m_last), number(m_newStart));
        // If the range holds no codes, nothing is written and m_changed keeps its old value.
        if (changes.empty()) {
            m_prompter.message(QStringLiteral("開始番号から終了番号までの科目ｺｰﾄﾞがありません。"));
            return;
        }
        const renumber::Result result = renumber::changeCodes(m_chart, m_work, changes);
        // Set as soon as changeCodes returns, even when it reports 0 changes, which gives the
        // "変わりませんでした" message instead of the count and summary.
        m_changed = true;
        m_prompter.message(result.changes == 0 ? QStringLiteral("科目ｺｰﾄﾞは変わりませんでした。")
                                               : QStringLiteral("%1 科目の科目ｺｰﾄﾞを変更しました（%2）。")
                                                     .arg(result.changes)
                                                     .arg(result.summary()));
    } catch (const K9Error& e) {
        // An error from planning or writing is reported and m_changed is not touched.
        m_prompter.reportError(e.message());
    }
}

} // namespace k9
