// SPDX-License-Identifier: GPL-3.0-or-later
// The one busy indication of the screens. BusyCursor shows the wait cursor for as long as a
// scope runs (a totals run, a printout, an export); StepProgress adds a progress dialog for
// work that goes in counted steps (every unit of the chart, every month). Both undo
// themselves however the scope is left, exceptions included, and do nothing without a
// QApplication (batch mode).
#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace k9 {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_set = false;
};

class StepProgress {
public:
    // A window-modal dialog over `parent` with `text`, `title` and no cancel button, at step
    // 0 of `steps`; the dialog's object name is `name` (for the screen tests).
    StepProgress(QWidget* parent, const QString& title, const QString& text, int steps,
                 const QString& name = QStringLiteral("progress"));
    ~StepProgress();
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

    // Shows step `step` (0..steps) done.
    void setStep(int step);
    // The work is complete: the dialog shows the last step and closes.
    void finish();
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    BusyCursor m_cursor;
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_steps = 0;
};

} // namespace k9
