// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/widgetprompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace k9 {
namespace {

// The title of every message box and question this prompter shows.
const QString kTitle = QStringLiteral("新公益法人会計K9");

// Any value outside the four listed cases gets no icon.
QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// m_parent is a QPointer, so it reads as null once the window it named is destroyed. The dialogs
// then fall back to the active window, which may itself be null.
QWidget* WidgetPrompter::parentWidget() const {
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

// A single button with a caption set here replaces the standard button set, and the box stays open
// until it is pressed.
void WidgetPrompter::message(const QString& text, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), kTitle, text, QMessageBox::NoButton, parentWidget());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// With OkCancel the OK button is stored in yes, so OK answers Answer::Yes. The default button is
// yes unless the requested default's button exists. For example, OkCancel with defaultAnswer No
// keeps OK as the default. Esc presses Cancel when there is one, otherwise いいえ, so for YesNo Esc
// answers No. Any other close counts as Cancel.
Answer WidgetPrompter::ask(const QString& text, MessageIcon icon, Buttons buttons, Answer defaultAnswer) {
    QMessageBox box(boxIcon(icon), kTitle, text, QMessageBox::NoButton, parentWidget());
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    if (buttons == Buttons::OkCancel) {
        yes = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    } else {
        yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel)
            cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    }
    QPushButton* preferred = yes;
    if (defaultAnswer == Answer::No && no)
        preferred = no;
    else if (defaultAnswer == Answer::Cancel && cancel)
        preferred = cancel;
    box.setDefaultButton(preferred);
    if (cancel)
        box.setEscapeButton(cancel);
    else
        box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (no && box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

namespace {

// The toolkit's own file dialog opens small, with the 更新日 column cut off: it opens wide
// enough for a long file name, and its type and date columns as wide as "フォルダ" and a full
// date and time.
void sizeFileDialog(QFileDialog& dialog) {
    // The dialog is only ever enlarged, to at least 860 by 520 pixels.
    dialog.resize(std::max(dialog.width(), 860), std::max(dialog.height(), 520));
    // When the dialog has no child named "treeView", only the overall size is set.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics metrics(view->font());
    // Each column gets room for the text it must show plus three widths of the digit 0. Column 0
    // fits 24 full-width characters, column 2 fits "ショートカット" and column 3 fits a full date and
    // time.
    const int padding = metrics.horizontalAdvance(QLatin1Char('0')) * 3;
    QHeaderView* header = view->header();
    header->resizeSection(0, metrics.horizontalAdvance(QString(24, QChar(0x3042))) + padding);
    header->resizeSection(2, metrics.horizontalAdvance(QStringLiteral("ショートカット")) + padding);
    header->resizeSection(3, metrics.horizontalAdvance(QStringLiteral("2026/12/31 23:59:59")) + padding);
}

// Gives nothing when the dialog is cancelled, selects nothing, or selects an empty name. Otherwise
// it gives the first selected entry.
std::optional<QString> runFileDialog(QFileDialog& dialog) {
    sizeFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

// ShowDirsOnly with the Directory mode lists folders only, and the result is a folder path.
std::optional<QString> WidgetPrompter::chooseFolder(const QString& title, const QString& start) {
    QFileDialog dialog(parentWidget(), title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog);
}

// ExistingFile mode means only a file that already exists can be returned.
std::optional<QString> WidgetPrompter::openFileName(const QString& title, const QString& start,
                                                    const QString& filter) {
    QFileDialog dialog(parentWidget(), title, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dialog);
}

std::optional<QString> WidgetPrompter::saveFileName(const QString& title, const QString& start,
                                                    const QString& filter) {
    // The overwrite question is the program's own ("同名のファイルがあります。…").
    QFileDialog dialog(parentWidget(), title, start, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog may return a name that already exists, so the caller must handle the overwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog);
}

// The path is turned into a file URL, and the result is whatever QDesktopServices::openUrl
// reports.
bool WidgetPrompter::openWithDesktop(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace k9
