// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax reports as report tables: the five tabs of the worksheet screen and
// their printouts ("消費税計算", "消費税本則計算", "仕訳明細書（１）", "仕訳明細書（２）"), and the
// class summary's two printouts ("簡易消費税計算（１）", "簡易消費税計算（２）"). The screen's
// grids, the preview, the spreadsheet export and the batch verbs' files all come from these
// tables.
#pragma once

#include "output/reporttable.h"
#include "tax/taxcollection.h"
#include "tax/taxworksheet.h"

namespace k9::tax {

// The tabs of the worksheet screen, in order.
enum class TaxTab { Income = 0, Purchases = 1, Worksheet = 2, ClassedSides = 3, TaxableSides = 4 };
inline constexpr int kTaxTabCount = 5;
// "収入科目の集計", "支出科目の集計", "消費税計算", "仕訳明細一覧１", "仕訳明細一覧２".
QString taxTabCaption(TaxTab tab);

// "収入科目の集計" / "支出科目の集計": the income (FlgC 1) or purchase (FlgC 0) accounts of the
// collection, all of them or only those with a default class (FlgF), with "合　　計"; printed
// as "消費税計算".
ReportTable accountClassTable(const TaxCollection& collection, bool incomeSide, bool onlyWithDefaultClass,
                              const ReportHeader& header);
// "仕訳明細一覧１" (WTBL9b in code, voucher order); printed as "仕訳明細書（１）".
ReportTable classedSidesTable(const TaxCollection& collection, const ReportHeader& header);
// "仕訳明細一覧２" (WTBL9 in code, date order); printed as "仕訳明細書（２）".
ReportTable taxableSidesTable(const TaxCollection& collection, const ReportHeader& header);
// "消費税計算": the worksheet, one row per line, its caption, one column per rate and 合計;
// printed as "消費税本則計算" (the simplified method and 2割特例 under their own titles).
ReportTable worksheetTable(const Worksheet& worksheet, const ReportHeader& header);
// "消費税集計一覧表" ("簡易消費税計算（１）") with the simplified method's tax per category: the
// sales without a category in the worksheet's default category, classes 1–6 read as categories
// when the worksheet is asked to.
ReportTable classSummaryTable(const ClassSummary& summary, const Worksheet& simplified,
                              const ReportHeader& header);
// "消費税取引明細書" ("簡易消費税計算（２）"): 課税区分 shows the deemed purchase rate of the
// side's business category ("仕入率90％" … "仕入率40％"), of classes 1–6 too when the books are
// read with those classes as categories (`legacyCategories`).
ReportTable classSummarySidesTable(const ClassSummary& summary, const ReportHeader& header,
                                   bool legacyCategories = false);

} // namespace k9::tax
