// SPDX-License-Identifier: GPL-3.0-or-later
// Voucher templates in DMemH and DMem.
#include "journal/vouchertemplates.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/schema.h"
#include "store/tabledefs.h"

namespace k9::journal {
namespace {

// The template tables as the work folder's layout defines them.
TableDef workTable(const char* name) {
    // Returns a copy of the first table in the work folder's layout whose name matches exactly,
    // and ensureTemplateTables passes that copy to createTable.
    for (const TableDef& t : tables::workFolder())
        if (t.name == QLatin1String(name))
            return t;
    // This is reached only when the layout has no table of that name, and the StoreError leaves
    // ensureTemplateTables before tx.commit() runs.
    throw StoreError(QStringLiteral("%1 の定義がありません。").arg(QString::fromLatin1(name)));
}

// Empty text becomes SQL NULL, so a blank code, name or description in registerTemplate leaves its
// DMem column null.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// A missing tax class or FlgW value is written as NULL, and intOrNone turns that NULL back into
// nullopt when readTemplate reads the row.
QVariant optionalInt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Reading NULL as nullopt keeps a stored 0 apart from a missing value; the 64-bit column value is
// narrowed to int.
std::optional<int> intOrNone(const Statement& st, int i) {
    return st.isNull(i) ? std::nullopt : std::optional<int>(static_cast<int>(st.integer(i)));
}

} // namespace

// The table creation and the seed header share one transaction, so nothing is kept unless the
// commit is reached.
void ensureTemplateTables(Database& www) {
    Transaction tx(www);
    if (!www.tableExists(QStringLiteral("DMemH")))
        createTable(www, workTable("DMemH"));
    if (!www.tableExists(QStringLiteral("DMem")))
        createTable(www, workTable("DMem"));
    // The seed is inserted whenever DMemH has no rows, so a DMemH the user has emptied gets
    // template 1 back on the next call; a table holding any header is left as it is.
    if (www.rowCount(QStringLiteral("DMemH")) == 0)
        www.run(QStringLiteral("INSERT INTO DMemH(GID, ID, Name) VALUES(0, 1, '一時記憶')"));
    tx.commit();
}

std::vector<TemplateHeader> listTemplates(Database& www, std::optional<int> unit) {
    QString sql = QStringLiteral("SELECT ID, Name FROM DMemH");
    std::vector<QVariant> params;
    if (unit) {
        // Each unit gets a half-open block of numbers: unit 3 binds 30000 and 40000, which lists
        // IDs 30000 to 39999, while unit 0 lists the common numbers 0 to 9999.
        sql += QStringLiteral(" WHERE ID>=?1 AND ID<?2");
        params = {*unit * kUnitTemplateBase, (*unit + 1) * kUnitTemplateBase};
    }
    Statement st = www.prepare(sql + QStringLiteral(" ORDER BY ID"));
    // Parameters are bound from index 1 to match ?1 and ?2; when no unit is given, params is empty
    // and nothing is bound.
    for (int i = 0; i < static_cast<int>(params.size()); ++i)
        st.bind(i + 1, params[static_cast<std::size_t>(i)]);
    std::vector<TemplateHeader> out;
    while (st.step())
        out.push_back({static_cast<int>(st.integer(0)), textAt(st, 1).trimmed()});
    return out;
}

int storedTemplateNumber(int typed, bool byUnit, int unit) {
    // A typed number at or above the base already counts as a full stored number. For example,
    // 20005 stays 20005, typed 5 becomes 20005 under unit 2 with byUnit, and typed 5 stays 5
    // without byUnit.
    if (typed >= kUnitTemplateBase)
        return typed;
    return typed + (byUnit ? unit : 0) * kUnitTemplateBase;
}

TemplateListOutcome templateListEdit(const TemplateListEdit& edit, bool byUnit, int unit) {
    TemplateListOutcome out;
    const QString text = edit.typedNumber.trimmed();
    bool ok = false;
    const int typed = text.toInt(&ok);
    // Non-numeric text, 0 and negative numbers leave out.id empty, so the caller stores nothing.
    if (!ok || typed <= 0) {
        // The warning is given only when the number cell itself was edited and is not blank. A
        // blank number, or an edit of another cell in a row whose number is bad, yields neither an
        // id nor a problem.
        if (edit.numberEdited && !text.isEmpty())
            out.problem = QStringLiteral("雛型の番号は 1 以上の数字で入力してください。");
        return out;
    }
    // A new row (storedId 0) or an edited number goes through storedTemplateNumber. Otherwise the
    // stored id is kept, so renaming a row stored as 20005 whose cell shows 5 still saves under
    // 20005.
    out.id =
        edit.numberEdited || edit.storedId == 0 ? storedTemplateNumber(typed, byUnit, unit) : edit.storedId;
    return out;
}

void saveTemplateHeader(Database& www, const TemplateHeader& header) {
    Transaction tx(www);
    // Deleting before inserting makes the save replace any header with the same ID, so each number
    // has at most one header; GID is written as 0.
    www.run(QStringLiteral("DELETE FROM DMemH WHERE ID=?1"), {header.id});
    www.insertRow(QStringLiteral("DMemH"), {{QStringLiteral("GID"), 0},
                                            {QStringLiteral("ID"), header.id},
                                            {QStringLiteral("Name"), header.name}});
    tx.commit();
}

void renumberTemplate(Database& www, int oldId, const TemplateHeader& header) {
    Transaction tx(www);
    // Lines move only when the number really changes. The old header is deleted so the template is
    // not listed under both numbers.
    if (oldId != 0 && oldId != header.id) {
        www.run(QStringLiteral("UPDATE DMem SET SNo=?1 WHERE SNo=?2"), {header.id, oldId});
        www.run(QStringLiteral("DELETE FROM DMemH WHERE ID=?1"), {oldId});
    }
    // The header is written last and replaces any header already stored under the new number.
    saveTemplateHeader(www, header);
    tx.commit();
}

void deleteTemplate(Database& www, int id) {
    Transaction tx(www);
    // The header and its lines go in one transaction, so no lines are left behind under a number
    // that has no header.
    www.run(QStringLiteral("DELETE FROM DMemH WHERE ID=?1"), {id});
    www.run(QStringLiteral("DELETE FROM DMem WHERE SNo=?1"), {id});
    tx.commit();
}

int registerTemplate(Database& www, int id, const VoucherBuffer& buffer, const TemplateVoucher& voucher) {
    Transaction tx(www);
    // The old lines are cleared first, so a buffer with fewer lines than before leaves none of the
    // earlier ones.
    www.run(QStringLiteral("DELETE FROM DMem WHERE SNo=?1"), {id});
    int stored = 0;
    for (int i = 0; i < VoucherBuffer::size(); ++i) {
        const VoucherLine& l = buffer.line(i);
        if (!l.hasAmount())
            continue;
        // The voucher-level unit, unit name and FlgU/FlgV marks are repeated on every stored line.
        www.insertRow(QStringLiteral("DMem"), {{QStringLiteral("GID"), 0},
                                               {QStringLiteral("SNo"), id},
                                               {QStringLiteral("Sub_No"), i + 1},
                                               {QStringLiteral("Lcode"), textOrNull(l.debit.code)},
                                               {QStringLiteral("Rcode"), textOrNull(l.credit.code)},
                                               {QStringLiteral("LHcode"), textOrNull(l.debit.subCode)},
                                               {QStringLiteral("RHcode"), textOrNull(l.credit.subCode)},
                                               {QStringLiteral("Lkingaku"), l.debit.amount.toVariant()},
                                               {QStringLiteral("Rkingaku"), l.credit.amount.toVariant()},
                                               {QStringLiteral("tekiyou1"), textOrNull(l.tekiyou1)},
                                               {QStringLiteral("tekiyou2"), textOrNull(l.tekiyou2)},
                                               {QStringLiteral("LflgS"), optionalInt(l.debit.tax)},
                                               {QStringLiteral("RflgS"), optionalInt(l.credit.tax)},
                                               {QStringLiteral("FlgT"), voucher.unit},
                                               {QStringLiteral("FlgU"), voucher.adjusting},
                                               {QStringLiteral("FlgV"), voucher.unsettled},
                                               {QStringLiteral("FlgW"), optionalInt(l.flgW)},
                                               {QStringLiteral("Lkamoku"), textOrNull(l.debit.name)},
                                               {QStringLiteral("Rkamoku"), textOrNull(l.credit.name)},
                                               {QStringLiteral("LHkamoku"), textOrNull(l.debit.subName)},
                                               {QStringLiteral("RHkamoku"), textOrNull(l.credit.subName)},
                                               {QStringLiteral("Bumonmei"), textOrNull(voucher.unitName)}});
        ++stored;
    }
    tx.commit();
    // The count is 0 when no buffer line carries an amount; the template then has no lines, and
    // its header is untouched.
    return stored;
}

LoadedTemplate readTemplate(Database& www, int id, bool withAmounts,
                            const std::function<bool(const QString&)>& accountExists) {
    LoadedTemplate t;
    Statement st = www.prepare(
        QStringLiteral("SELECT Sub_No, Lcode, Rcode, LHcode, RHcode, Lkingaku, Rkingaku, tekiyou1, tekiyou2, "
                       "LflgS, RflgS, FlgT, FlgU, FlgV, FlgW, Lkamoku, Rkamoku, LHkamoku, RHkamoku, Bumonmei "
                       "FROM DMem WHERE SNo=?1 ORDER BY SNo, Sub_No"));
    st.bindInt(1, id);
    int k = 0;
    // Rows beyond the buffer's size are not read.
    while (st.step() && k < VoucherBuffer::size()) {
        VoucherLine& l = t.buffer.line(k);
        l.debit.code = textAt(st, 1).trimmed();
        l.credit.code = textAt(st, 2).trimmed();
        l.debit.subCode = textAt(st, 3).trimmed();
        l.credit.subCode = textAt(st, 4).trimmed();
        // With withAmounts false, the amount fields keep the default of a fresh LoadedTemplate's
        // buffer.
        if (withAmounts) {
            l.debit.amount = moneyAt(st, 5);
            l.credit.amount = moneyAt(st, 6);
        }
        l.tekiyou1 = textAt(st, 7).trimmed();
        l.tekiyou2 = textAt(st, 8).trimmed();
        l.debit.tax = intOrNone(st, 9);
        l.credit.tax = intOrNone(st, 10);
        // The voucher fields are overwritten by each row, so the last line read decides them.
        t.voucher.unit = flagAt(st, 11);
        t.voucher.adjusting = flagAt(st, 12);
        t.voucher.unsettled = flagAt(st, 13);
        l.flgW = intOrNone(st, 14);
        l.debit.name = textAt(st, 15).trimmed();
        l.credit.name = textAt(st, 16).trimmed();
        l.debit.subName = textAt(st, 17).trimmed();
        l.credit.subName = textAt(st, 18).trimmed();
        t.voucher.unitName = textAt(st, 19).trimmed();
        // A side is checked only when its code is non-empty and accountExists is set. Each missing
        // account adds an entry made of the 1-based buffer line, the side's label and the code.
        for (Side side : {Side::Debit, Side::Credit}) {
            const QString& code = l.side(side).code;
            if (!code.isEmpty() && accountExists && !accountExists(code))
                t.missing << QStringLiteral("%1行目 %2 %3")
                                 .arg(k + 1)
                                 .arg(side == Side::Debit ? QStringLiteral("借方") : QStringLiteral("貸方"),
                                      code);
        }
        ++k;
    }
    // This is the number of buffer slots filled, not the highest Sub_No read.
    t.lines = k;
    return t;
}

QString missingAccountsMessage(int id, const QStringList& missing) {
    // Each missing entry takes its own line inside the message.
    return QStringLiteral("雛型 %1 の次の科目は、今の勘定科目にありません。\n%2\n科目を選び直してください。")
        .arg(id)
        .arg(missing.join(QChar(u'\n')));
}

} // namespace k9::journal
