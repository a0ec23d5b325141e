// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts in Japanese: the print, page setup, file and folder dialogs and
// the standard buttons (OK, キャンセル, はい, いいえ …) take their words from the toolkit's
// Japanese translation (Debian package qt6-translations-l10n), installed at start-up. The few
// words that translation lacks (the print dialog's "Pages" and its double-sided choices, the
// file dialog's "Folder") are given here, so no dialog shows an English word.
#pragma once

#include <QString>

class QCoreApplication;

namespace k9 {

// Loads the toolkit's Japanese translation into `app`, then the words it lacks. Returns false
// when the translation file is not installed; the dialogs then keep the toolkit's English
// texts except the words given here.
bool installToolkitTranslations(QCoreApplication& app);

// The Japanese word for a toolkit text the toolkit's translation lacks; empty for any other.
QString toolkitGapTranslation(const char* context, const char* sourceText);

// Makes the file dialogs show modification times in the Japanese short format
// ("2026/12/14 8:02") whatever the desktop's language; run before the application object is
// made, as the toolkit reads the time format from the environment once.
void useJapaneseTimeFormat();

} // namespace k9
