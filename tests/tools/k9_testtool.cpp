// SPDX-License-Identifier: GPL-3.0-or-later
// A small child process for the tests of two processes on one program folder and of runs
// killed half-way:
//   k9_testtool batch APPDIR VERB ARGS…     runs a batch verb as "k9 batch" does
//   k9_testtool save-vouchers DATAFILE N    saves N new one-line vouchers of unit 1 through
//                                           the voucher store, one at a time
//   k9_testtool hold-lock APPDIR MS         takes the batch lock of the program folder as a
//                                           batch run does, prints "locked", holds it MS ms
//                                           (MS "stdin": until a line arrives on stdin)
//   k9_testtool gui-batch APPDIR VERB ARGS… runs a batch verb with the graphics side of Qt on
//                                           the offscreen platform, as the k9 binary does (PDF)
//   k9_testtool write-limited BYTES FORMAT FILE ROWS
//                                           writes a report of ROWS rows to FILE (csv, pdf,
//                                           xlsx) with files limited to BYTES bytes, as on a
//                                           full disk (a write past it fails, EFBIG); 0 = no
//                                           limit; the message on stderr and exit 1 on failure
// Exit code: the verb's, or 0 when every voucher was saved (1 and a message otherwise).
#include "app/batch.h"
#include "app/batchlock.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherstore.h"
#include "output/reportrenderers.h"
#include "store/database.h"
#include "store/prompter.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

// A report of `rows` rows of text and amounts, large enough to pass a small file limit.
k9::ReportTable sampleReport(int rows) {
    k9::ReportTable t;
    t.caption = QStringLiteral("試算表");
    t.header.title = QStringLiteral("試算表");
    t.columns = {{.caption = QStringLiteral("科目"), .width = 100},
                 {.caption = QStringLiteral("金額"), .kind = k9::ReportColumnKind::Amount, .width = 60}};
    for (int i = 0; i < rows; ++i)
        t.rows.push_back({.cells = {k9::ReportCell::ofText(QStringLiteral("科目%1 普通預金").arg(i)),
                                    k9::ReportCell::ofAmount(k9::Money::fromYen(1000LL * i + 7))}});
    return t;
}

} // namespace

int main(int argc, char** argv) {
    // The modes that write PDF need the graphics side of Qt, which batch mode runs offscreen.
    const bool gui =
        argc > 1 && (qstrcmp(argv[1], "gui-batch") == 0 || qstrcmp(argv[1], "write-limited") == 0);
    if (gui)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        gui ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() == 5 && args[0] == QLatin1String("write-limited")) {
        const auto format = k9::reportFormatFromName(args[2]);
        if (!format)
            return 2;
        const k9::ReportTable table = sampleReport(args[4].toInt());
        const rlim_t limit = args[1].toULongLong();
        if (limit > 0) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0)
                return 3;
        }
        try {
            k9::writeReport({table}, *format, args[3]);
        } catch (const k9::K9Error& e) {
            err << e.message() << '\n';
            return 1;
        }
        return 0;
    }
    if (args.size() >= 3 && (args[0] == QLatin1String("batch") || args[0] == QLatin1String("gui-batch"))) {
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
    err << "usage: k9_testtool batch|gui-batch APPDIR VERB … | save-vouchers DATAFILE N | hold-lock APPDIR MS"
           " | write-limited BYTES FORMAT FILE ROWS\n";
    return 2;
}
