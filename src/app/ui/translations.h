// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts in Japanese: the print, page setup, file and folder dialogs and
// the standard buttons (OK, キャンセル, はい, いいえ …) take their words from the toolkit's
// Japanese translation (Debian package qt6-translations-l10n), installed at start-up.
#pragma once

class QCoreApplication;

namespace k9 {

// Loads the toolkit's Japanese translation into `app`. Returns false when the translation
// file is not installed; the dialogs then keep the toolkit's English texts.
bool installToolkitTranslations(QCoreApplication& app);

} // namespace k9
