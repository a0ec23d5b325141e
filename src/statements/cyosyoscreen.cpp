// SPDX-License-Identifier: GPL-3.0-or-later
#include "statements/cyosyoscreen.h"

#include "statements/cyosyoprint.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

namespace k9 {

// Layouts are 0-based, so layout n is 書式 n+1. For example, layout 5 (書式６) turns on heading,
// codeRange, descriptionB and note, while layout 2 (書式３) turns on no optional panel at all.
CyosyoPanels cyosyoPanels(int layout) {
    CyosyoPanels p;
    p.heading = layout != 2;
    p.description = layout == 0 || layout == 1 || layout == 4;
    p.codeRange = layout == 0 || layout == 4 || layout == 5;
    p.descriptionB = layout == 5 || layout == 6;
    p.note = layout == 5;
    p.namePairs = layout >= 7 && layout <= 9;
    return p;
}

CyosyoScreen::CyosyoScreen(Session& session, Prompter& prompter) : m_session(session), m_prompter(prompter) {}

void CyosyoScreen::open(std::optional<long long> voucherNo, const QDate& today) {
    // The settings are read into a local and copied only once loadCyosyoSettings returns, so a
    // throw partway through leaves m_settings as it was.
    m_prompter.guard([&] {
        CyosyoSettings read;
        loadCyosyoSettings(m_session.hm, m_session.aaa, read, today);
        m_settings = read;
    });
    // The work table is made anew in its own guard, so its failure is reported apart from the read
    // and does not undo the settings already taken.
    m_prompter.guard([&] { recreateCyosyoTable(m_session.www); });
    // The voucher range is preset after loading, so the voucher on screen replaces the remembered
    // range in both boxes.
    if (voucherNo) {
        m_settings.fromNo = QString::number(*voucherNo);
        m_settings.toNo = m_settings.fromNo;
    }
    m_settings.issueDate = today;
    // A blank 年度 falls back to today's year followed by 年度.
    if (m_settings.year.trimmed().isEmpty())
        m_settings.year = QString::number(today.year()) + QStringLiteral("年度");
}

std::vector<ReportTable> CyosyoScreen::print() {
    std::vector<ReportTable> tables;
    // The empty-range message comes after the tables are built, so a range without lines still
    // returns whatever cyosyoReports gave for it.
    bool printed = m_prompter.guard([&] {
        const CyosyoContext ctx = readCyosyoContext(m_session, m_settings);
        tables = cyosyoReports(ctx, m_settings);
        if (ctx.lines.empty())
            m_prompter.message(QStringLiteral("指定された伝票番号の仕訳がありません。"));
    });
    // guard reports failure as false, and clearing then keeps any table from a failed run out of
    // the previews.
    if (!printed)
        tables.clear();
    return tables;
}

bool CyosyoScreen::close() {
    // The result of guard is returned as is: false when storing threw and the failure was
    // reported.
    return m_prompter.guard([&] { storeCyosyoSettings(m_session.hm, m_session.aaa, m_settings); });
}

} // namespace k9
