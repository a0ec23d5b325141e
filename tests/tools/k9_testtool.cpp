// SPDX-License-Identifier: GPL-3.0-or-later
// A small child process for the tests of two processes on one program folder and of runs
// killed half-way:
//   k9_testtool batch APPDIR VERB ARGS…     runs a batch verb as "k9 batch" does
//   k9_testtool save-vouchers DATAFILE N    saves N new one-line vouchers of unit 1 through
//                                           the voucher store, one at a time
//   k9_testtool hold-lock APPDIR MS         takes the batch lock of the program folder as a
//                                           batch run does, prints "locked", holds it MS ms
//                                           (MS "stdin": until a line arrives on stdin)
// Exit code: the verb's, or 0 when every voucher was saved (1 and a message otherwise).
#include "app/batch.h"
#include "app/batchlock.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherstore.h"
#include "store/database.h"
#include "store/prompter.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() >= 3 && args[0] == QLatin1String("batch")) {
        k9::ConsolePrompter prompter;
        return k9::runBatch(args[1], args.mid(2), prompter, err, QDate(2016, 5, 1));
    }
    if (args.size() == 3 && args[0] == QLatin1String("save-vouchers")) {
        try {
            k9::Database aaa;
            aaa.open(args[1], k9::Database::Kind::Data);
            k9::VoucherBuffer buffer;
            buffer.line(0).debit.code = QStringLiteral("52130");
            buffer.line(0).debit.amount = k9::Money::fromYen(100);
            buffer.line(0).credit.code = QStringLiteral("10100");
            buffer.line(0).credit.amount = k9::Money::fromYen(100);
            k9::VoucherHeader header;
            header.date = QDate(2016, 5, 1);
            header.unit = 1;
            const int n = args[2].toInt();
            for (int i = 0; i < n; ++i)
                out << k9::writeNewVoucher(aaa, k9::kSingleSerial, header, buffer) << '\n';
        } catch (const k9::K9Error& e) {
            err << e.message() << '\n';
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("hold-lock")) {
        try {
            const k9::BatchFolderLock lock(args[1]);
            out << "locked\n";
            out.flush();
            if (args[2] == QLatin1String("stdin"))
                QTextStream(stdin).readLine();
            else
                QThread::msleep(args[2].toULong());
        } catch (const k9::K9Error& e) {
            err << e.message() << '\n';
            return 1;
        }
        return 0;
    }
    err << "usage: k9_testtool batch APPDIR VERB … | save-vouchers DATAFILE N | hold-lock APPDIR MS\n";
    return 2;
}
