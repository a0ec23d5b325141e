// SPDX-License-Identifier: GPL-3.0-or-later
// 新年度更新処理; see tsinnendo.h.
#include "yearend/ui/tsinnendo.h"

#include "store/captions.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "widgets/busy.h"
#include "widgets/printchoices.h"
#include "yearend/newyear.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace k9 {

TSinnendo::TSinnendo(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompter(prompter) {
    setObjectName(QStringLiteral("TSinnendo"));
    setWindowTitle(dataPathCaption(session.dataPath));

    auto* caption = new QLabel(QStringLiteral("新年度更新処理"), this);
    QFont big = caption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    caption->setFont(big);
    auto* all = new QLabel(QStringLiteral("すべての部門（経理区分）が同時に新年度更新処理されます。"), this);

    // The upper field only shows the current data path. The lower one starts as a copy of it and
    // is the one the user edits; the roll-over reads its text.
    auto* before = new QLineEdit(session.dataPath, this);
    before->setObjectName(QStringLiteral("oldPath"));
    before->setReadOnly(true);
    m_path = new QLineEdit(session.dataPath, this);
    m_path->setObjectName(QStringLiteral("newPath"));
    m_path->setInputMethodHints(Qt::ImhLatinOnly);
    auto* paths = new QGridLayout;
    paths->addWidget(new QLabel(QStringLiteral("前年度"), this), 0, 0);
    paths->addWidget(before, 0, 1);
    paths->addWidget(new QLabel(QStringLiteral("新年度"), this), 1, 0);
    paths->addWidget(new QLabel(QStringLiteral("新年度のデータパス名を入れてください。"), this), 1, 1);
    paths->addWidget(new QLabel(QStringLiteral("データパス名"), this), 2, 0);
    paths->addWidget(m_path, 2, 1);

    auto* dateBox = new QGroupBox(QStringLiteral("前年度会計と新年度会計の境になる期日"), this);
    // The day box allows 31 in every month, so a date such as 2月31日 can be entered. execute()
    // checks the date before using it.
    m_year = numberBox(dateBox, QStringLiteral("year"), 1900, 2999);
    m_month = numberBox(dateBox, QStringLiteral("month"), 1, 12);
    m_day = numberBox(dateBox, QStringLiteral("day"), 1, 31);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("会計期末期日"), dateBox));
    dateRow->addWidget(m_year);
    dateRow->addWidget(new QLabel(QStringLiteral("年"), dateBox));
    dateRow->addWidget(m_month);
    dateRow->addWidget(new QLabel(QStringLiteral("月"), dateBox));
    dateRow->addWidget(m_day);
    dateRow->addWidget(new QLabel(QStringLiteral("日"), dateBox));
    dateRow->addStretch(1);
    auto* dateLayout = new QVBoxLayout(dateBox);
    dateLayout->addLayout(dateRow);
    for (const char* line :
         {"会計期末の正しい期日が自動的に出ますが、もし違って",
          "いる場合はこの処理を中断して、会計期首期日や会計の", "選択をもう一度、確認してください。"})
        dateLayout->addWidget(new QLabel(QString::fromUtf8(line), dateBox));

    // If the proposed boundary is invalid, the boxes keep the values numberBox gave them.
    setBoundary(yearend::proposedBoundary(session));

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    // A 0–1 range at 0 shows an empty gauge until the progress callback sets the real range.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_run = screenButton(QStringLiteral("実    行"), QStringLiteral("runButton"), this);
    // When the login is view-only (viewOnly == 1), the run button is disabled from the start.
    m_run->setEnabled(session.viewOnly != 1);
    auto* close = screenButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(all);
    layout->addLayout(paths);
    layout->addWidget(dateBox);
    layout->addWidget(m_gauge);
    layout->addLayout(buttons);
    connect(m_run, &QPushButton::clicked, this, &TSinnendo::execute);
    // Closing reports Accepted only after a successful roll-over, and Rejected otherwise.
    connect(close, &QPushButton::clicked, this, [this] { done(m_done ? Accepted : Rejected); });
    // The path is selected so that typing replaces it at once.
    m_path->setFocus();
    m_path->selectAll();
}

void TSinnendo::setBoundary(const QDate& date) {
    // An invalid date is ignored and leaves the boxes as they are.
    if (!date.isValid())
        return;
    m_year->setValue(date.year());
    m_month->setValue(date.month());
    m_day->setValue(date.day());
}

QDate TSinnendo::boundary() const {
    // This can be an invalid QDate, for example 2月30日. execute() only calls it after
    // boundaryDateProblem has passed.
    return QDate(m_year->value(), m_month->value(), m_day->value());
}

// The order of checks is: the date, then the new path, then the user's confirmation, then the
// early-boundary question. Returning false at any of these steps leaves the session and the files
// untouched.
bool TSinnendo::execute() {
    if (const auto problem =
            yearend::boundaryDateProblem(m_year->value(), m_month->value(), m_day->value())) {
        m_prompter.message(*problem, MessageIcon::Warning);
        return false;
    }
    const QDate last = boundary();
    if (const auto problem = yearend::newYearPathProblem(m_session, m_path->text())) {
        m_prompter.message(*problem, MessageIcon::Warning);
        return false;
    }
    // The date and the folder are checked before the question, so a user who said yes is not
    // then told that nothing can be done.
    if (!m_prompter.confirm(QStringLiteral("新年度更新処理を実行しますが、実行してもよろしいでしょうか？"),
                            MessageIcon::Warning))
        return false;
    // earlyBoundaryAccepted stays false unless the user agrees to the second question below.
    yearend::NewYearOptions options;
    // A boundary before the year's last day is taken only when the user says so, knowing what
    // the new year will hold.
    if (const auto meaning = yearend::earlyBoundaryMeaning(yearend::closingYearStart(m_session), last)) {
        if (!m_prompter.confirm(*meaning +
                                    QStringLiteral("\nこの期日で新年度更新処理を実行してもよろしいですか？"),
                                MessageIcon::Warning))
            return false;
        options.earlyBoundaryAccepted = true;
    }
    // The button is disabled before the long run, so a second roll-over cannot be started.
    m_run->setEnabled(false);
    // The range is reset on every call, so the callback can change the total; for example, done 3
    // of 12 shows 25%. processEvents keeps the gauge painting but skips user input, so nothing can
    // be clicked during the run.
    options.progress = [this](int done, int of) {
        m_gauge->setRange(0, of);
        m_gauge->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        yearend::NewYearResult result;
        {
            // The busy cursor is limited to the roll-over itself, so it is gone before the result
            // message appears.
            BusyCursor busy;
            result = yearend::rollOverToNewYear(m_session, m_path->text(), last, options);
        }
        // m_done makes a later close report Accepted. The title is read again from
        // m_session.dataPath, so it shows whatever path the roll-over left in the session.
        m_done = true;
        setWindowTitle(dataPathCaption(m_session.dataPath));
        m_prompter.message(yearend::newYearDoneText(result));
        accept();
        return true;
    } catch (const K9Error& e) {
        // After a failure the gauge is emptied and the run button enabled again, so the user can
        // correct the input and retry.
        m_gauge->setValue(0);
        m_run->setEnabled(true);
        m_prompter.error(e.message());
        return false;
    }
}

} // namespace k9
