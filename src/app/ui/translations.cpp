// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace k9 {
namespace {

struct GapWord {
    const char* context;
    const char* source;
    const char* japanese;
};

// The toolkit texts of the print and file dialogs that its Japanese translation leaves in
// English (context — none: any —, text as the toolkit writes it, our word).
constexpr GapWord kGapWords[] = {
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "しない"},
    {"QPrintSettingsOutput", "Long side binding", "長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺綴じ"},
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesDialog", "Advanced", "詳細設定"},
    // Sentences and titles no other toolkit text shares, whatever their context.
    {nullptr,
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたはページの範囲をカンマで区切って指定します。範囲は二つの数をハイフンでつなぎます。"
     "例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。"},
    {nullptr, "There are conflicts in page setup options. Do you want to fix them?",
     "ページ設定の項目が食い違っています。直しますか？"},
    {nullptr, "There are conflicts in some advanced options. Do you want to fix them?",
     "詳細設定の項目が食い違っています。直しますか？"},
    {nullptr, "Page Setup Conflicts", "ページ設定の食い違い"},
    {nullptr, "Advanced Option Conflicts", "詳細設定の食い違い"},
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "Alias", "エイリアス"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
};

// Answers only the words above; installed after the toolkit's translation, so it is asked
// first and every other text falls through to the toolkit's translation.
class GapTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        return toolkitGapTranslation(context, sourceText);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QString toolkitGapTranslation(const char* context, const char* sourceText) {
    if (!context || !sourceText)
        return {};
    for (const GapWord& w : kGapWords)
        if ((!w.context || std::strcmp(w.context, context) == 0) && std::strcmp(w.source, sourceText) == 0)
            return QString::fromUtf8(w.japanese);
    return {};
}

bool installToolkitTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool loaded = translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                                         QStringLiteral("_"), folder);
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    QCoreApplication::installTranslator(new GapTranslator(&app));
    return loaded;
}

void useJapaneseTimeFormat() {
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    if (!qEnvironmentVariable("LC_TIME").startsWith(QLatin1String("ja")))
        qputenv("LC_TIME", "ja_JP.UTF-8");
}

} // namespace k9
