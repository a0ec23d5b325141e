// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/reportpreview.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

namespace k9 {

namespace {

// The document's pages as painted pages; `doc` must outlive the result.
PaintedPages pagesOf(const ReportDocument& doc) {
    // The pagination is computed once and shared by every copy of the paint function.
    auto pages = std::make_shared<ReportPages>(paginate(doc));
    PaintedPages out;
    out.title = doc.header.title;
    out.fileName = doc.fileName;
    out.orientation = doc.orientation;
    out.pageSize = doc.pageSize;
    out.pageCount = pages->count();
    out.paint = [&doc, pages](QPainter& painter, int page) { paintReportPage(painter, doc, *pages, page); };
    return out;
}

} // namespace

// docs is taken by value and moved into shared state, so the paint function owns the documents and
// may outlive the caller's vector.
PaintedPages documentsAsPages(std::vector<ReportDocument> docs, const QString& title) {
    struct Paged {
        std::vector<ReportDocument> docs;
        std::vector<ReportPages> pages;
        std::vector<std::pair<std::size_t, int>> at; // document and its page, by page
    };
    auto all = std::make_shared<Paged>();
    all->docs = std::move(docs);
    for (std::size_t d = 0; d < all->docs.size(); ++d) {
        all->pages.push_back(paginate(all->docs[d]));
        // at flattens the pages; e.g. documents of 2 and 3 pages give
        // (0,0),(0,1),(1,0),(1,1),(1,2), so page 3 paints page 1 of document 1.
        for (int p = 0; p < all->pages.back().count(); ++p)
            all->at.emplace_back(d, p);
    }
    PaintedPages out;
    out.title = title;
    // With no documents, the paper defaults of PaintedPages stay and pageCount is 0.
    if (!all->docs.empty()) {
        out.fileName = all->docs.front().fileName;
        out.orientation = all->docs.front().orientation;
        out.pageSize = all->docs.front().pageSize;
    }
    out.pageCount = static_cast<int>(all->at.size());
    out.paint = [all](QPainter& painter, int page) {
        // A page number out of range paints nothing.
        if (page < 0 || page >= static_cast<int>(all->at.size()))
            return;
        const auto [d, p] = all->at[static_cast<std::size_t>(page)];
        paintReportPage(painter, all->docs[d], all->pages[d], p);
    };
    return out;
}

void printReport(QPrinter& printer, const ReportDocument& doc) {
    printPages(printer, pagesOf(doc));
}

void previewReport(QWidget* parent, const ReportDocument& doc) {
    previewPages(parent, pagesOf(doc));
}

ReportPresenter defaultReportPresenter() {
    return [](QWidget* parent, const ReportDocument& doc) { previewReport(parent, doc); };
}

void printPages(QPrinter& printer, const PaintedPages& pages) {
    // A full page with zero margins puts the painter's origin at the paper corner, which is where
    // the renderer's (0, 0) lies.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(pages.pageSize), pages.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    // If begin fails, nothing is printed and no error is reported.
    if (!painter.begin(&printer))
        return;
    // Report pixels are 96 per inch; e.g. a 1200 dpi printer gives a factor of 12.5.
    const double factor = printer.resolution() / 96.0;
    for (int page = 0; page < pages.pageCount; ++page) {
        if (page > 0)
            printer.newPage();
        // save and restore around each page keep the scale from compounding from page to page.
        painter.save();
        painter.scale(factor, factor);
        if (pages.paint)
            pages.paint(painter, page);
        painter.restore();
    }
    painter.end();
}

void previewPages(QWidget* parent, const PaintedPages& pages) {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers the document name as the PDF file's name.
    printer.setDocName(pages.fileName.isEmpty() ? pages.title.trimmed() : pages.fileName);
    printer.setPageLayout(QPageLayout(QPageSize(pages.pageSize), pages.orientation, QMarginsF(0, 0, 0, 0)));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(pages.title.trimmed());
    // The dialog repaints through printPages on each refresh; pages is captured by reference and
    // stays alive because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pages](QPrinter* p) { printPages(*p, pages); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

PagesPresenter defaultPagesPresenter() {
    return [](QWidget* parent, const PaintedPages& pages) { previewPages(parent, pages); };
}

} // namespace k9
