// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/busy.h"

#include <QApplication>
#include <QProgressDialog>

namespace k9 {

// Outside a QApplication nothing is pushed. m_set makes the destructor pop only the override
// cursor this object pushed.
BusyCursor::BusyCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

BusyCursor::~BusyCursor() {
    if (m_set)
        QApplication::restoreOverrideCursor();
}

StepProgress::StepProgress(QWidget* parent, const QString& title, const QString& text, int steps,
                           const QString& name)
    : m_steps(steps) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The dialog's range is 0..steps, and a minimum duration of 0 shows it at once.
    m_dialog = std::make_unique<QProgressDialog>(text, QString(), 0, steps, parent);
    m_dialog->setObjectName(name);
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
}

StepProgress::~StepProgress() {
    // reset() hides the dialog, and the unique_ptr deletes it afterwards.
    if (m_dialog)
        m_dialog->reset();
}

void StepProgress::setStep(int step) {
    if (m_dialog)
        m_dialog->setValue(std::clamp(step, 0, m_steps));
}

void StepProgress::finish() {
    setStep(m_steps);
}

} // namespace k9
