// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fieldwidth.h"

#include "store/cp932.h"

#include <QLineEdit>

namespace k9 {

void limitToCp932Width(QLineEdit* edit, int maxBytes) {
    // textEdited is emitted only for user typing or pasting, not for the setText below, so cutting
    // the text does not re-enter this handler.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxBytes](const QString& text) {
        if (cp932::byteWidth(text) <= maxBytes)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(cp932::truncate(text, maxBytes));
        // The cursor stays where it was unless the cut text is now shorter than that position.
        edit->setCursorPosition(qMin(cursor, static_cast<int>(edit->text().size())));
    });
}

} // namespace k9
