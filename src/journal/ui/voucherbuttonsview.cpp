// SPDX-License-Identifier: GPL-3.0-or-later
// The foot of transfer voucher entry as widgets; see voucherbuttonsview.h.
#include "journal/ui/voucherbuttonsview.h"

#include "journal/journaltexts.h"
#include "journal/ui/entrypieces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k9 {

// Builds three rows top to bottom: the debit and credit totals, then the editing buttons, then the
// print, template, side-work and statements buttons.
VoucherButtonsView::VoucherButtonsView(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    // Each total gets a sunken, right-aligned panel with a monospace-hinted font, so padded
    // amounts line up at the right edge.
    auto totalLabel = [] {
        auto* l = new QLabel;
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(150);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        QFont f(QStringLiteral("IPAGothic"));
        f.setStyleHint(QFont::Monospace);
        l->setFont(f);
        return l;
    };
    m_debitTotal = totalLabel();
    m_creditTotal = totalLabel();
    totals->addWidget(new QLabel(QStringLiteral("借方合計")));
    totals->addWidget(m_debitTotal);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QStringLiteral("貸方合計")));
    totals->addWidget(m_creditTotal);
    v->addLayout(totals);

    auto* row1 = new QHBoxLayout;
    // The first row holds the editing buttons in this order: new, save, insert line, delete line,
    // revert, copy, delete voucher.
    m_new = entryButton(journaltext::kNewButton, journaltext::kNewHint);
    m_save = entryButton(journaltext::kSaveButton, journaltext::kSaveHint);
    m_insertLine = entryButton(journaltext::kInsertLine);
    m_deleteLine = entryButton(journaltext::kDeleteLine);
    m_revert = entryButton(journaltext::kRevert);
    m_copy = entryButton(journaltext::kCopyVoucher, journaltext::kCopyHint);
    m_delete = entryButton(journaltext::kDeleteVoucher);
    for (QPushButton* b : {m_new, m_save, m_insertLine, m_deleteLine, m_revert, m_copy, m_delete})
        row1->addWidget(b);
    row1->addStretch(1);
    v->addLayout(row1);

    // "調　書" is enabled by voucher entry when it is given the screen's opener.
    auto* row2 = new QHBoxLayout;
    m_printOne = entryButton(journaltext::kPrintOne, journaltext::kPrintOneHint);
    m_printVouchers = entryButton(journaltext::kPrintVouchers);
    m_printJournal = entryButton(journaltext::kPrintJournal);
    m_template = entryButton(journaltext::kTemplateRead, journaltext::kTemplateReadHint);
    m_sideWork = entryButton(journaltext::kSideWork, journaltext::kSideWorkHint);
    m_statements = entryButton(journaltext::kStatements);
    m_statements->setEnabled(false);
    // Only the statements, template and side-work buttons get object names here, so they can be
    // found by name.
    m_statements->setObjectName(QStringLiteral("statements"));
    for (QPushButton* b : {m_printOne, m_printVouchers, m_printJournal, m_template, m_sideWork, m_statements})
        row2->addWidget(b);
    m_template->setObjectName(QStringLiteral("template"));
    m_sideWork->setObjectName(QStringLiteral("sideWork"));
    row2->addStretch(1);
    v->addLayout(row2);
}

void VoucherButtonsView::showEntry(const VoucherEntry& entry) {
    // In new mode, copy, revert, delete and new are hidden. The template button switches between
    // reading a template (new mode) and storing one, with its tooltip following.
    const bool isNew = entry.isNewMode();
    m_copy->setVisible(!isNew);
    m_revert->setVisible(!isNew);
    m_delete->setVisible(!isNew);
    m_new->setVisible(!isNew);
    m_template->setText(isNew ? journaltext::kTemplateRead : journaltext::kTemplateStore);
    m_template->setToolTip(isNew ? journaltext::kTemplateReadHint : journaltext::kTemplateStoreHint);

    // A read-only entry disables save, line insert, line delete and copy. Revert and delete keep
    // their enabled state.
    const bool readOnly = entry.isReadOnly();
    m_save->setEnabled(!readOnly);
    m_insertLine->setEnabled(!readOnly);
    m_deleteLine->setEnabled(!readOnly);
    m_copy->setEnabled(!readOnly);
}

void VoucherButtonsView::showTotals(const VoucherTotals& totals) {
    // A positive field width of 17 pads on the left with spaces. A formatted amount 5 characters
    // long gets 12 leading spaces, so in the monospace font the figures stay right-aligned.
    m_debitTotal->setText(QStringLiteral("%1").arg(totals.debit.format(), 17));
    m_creditTotal->setText(QStringLiteral("%1").arg(totals.credit.format(), 17));
}

} // namespace k9
