// SPDX-License-Identifier: GPL-3.0-or-later
// Money arithmetic and parsing, and CP932 widths and cuts.
#include "store/cp932.h"
#include "store/errors.h"
#include "store/money.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using k9::Money;

// An empty Money (no figure) and zero are different values: adding two empties gives zero,
// zeroAsEmpty and orZero convert between the two, and an empty one becomes an invalid QVariant.
TEST(Money, EmptyIsDistinctFromZero) {
    EXPECT_TRUE(Money().isEmpty());
    EXPECT_FALSE(Money::zero().isEmpty());
    EXPECT_NE(Money(), Money::zero());
    EXPECT_EQ(Money() + Money(), Money::zero());
    EXPECT_EQ(Money::zero().zeroAsEmpty(), Money());
    EXPECT_EQ(Money().orZero(), Money::zero());
    EXPECT_FALSE(Money().toVariant().isValid());
}

TEST(Money, ParsesWhatPeopleType) {
    struct Case {
        const char* text;
        std::optional<long long> raw; // nullopt = refused; LLONG_MIN = empty
    };
    // The raw figures show four decimal places per yen: "1,234,567" becomes 12345670000 and
    // "0.0001" becomes the smallest step, 1, so "1.23456" is refused. ▲ and a minus sign both
    // negate, full-width digits count, and blank text gives an empty Money rather than a refusal.
    const Case cases[] = {
        {"1,234,567", 12345670000LL}, {"-500", -5000000LL},      {"▲300", -3000000LL}, {"１２３", 1230000LL},
        {"12.5", 125000LL},           {"0.0001", 1LL},           {"", LLONG_MIN},      {"  ", LLONG_MIN},
        {"abc", std::nullopt},        {"1.23456", std::nullopt}, {"-", std::nullopt},  {"1-2", std::nullopt},
    };
    for (const auto& c : cases) {
        auto m = Money::parse(QString::fromUtf8(c.text));
        // Each case has one of three outcomes: refused, empty, or a figure checked by its raw
        // value.
        if (!c.raw) {
            EXPECT_FALSE(m.has_value()) << c.text;
        } else if (*c.raw == LLONG_MIN) {
            ASSERT_TRUE(m.has_value()) << c.text;
            EXPECT_TRUE(m->isEmpty()) << c.text;
        } else {
            ASSERT_TRUE(m.has_value()) << c.text;
            EXPECT_EQ(m->raw(), *c.raw) << c.text;
        }
    }
}

// An empty Money formats as an empty string, while zero formats as "0".
TEST(Money, FormatsWholeYenWithSeparators) {
    EXPECT_EQ(Money::fromYen(1234567).format(), "1,234,567");
    EXPECT_EQ(Money::fromYen(-1000).format(), "-1,000");
    EXPECT_EQ(Money::fromYen(999).format(), "999");
    EXPECT_EQ(Money::zero().format(), "0");
    EXPECT_EQ(Money().format(), "");
}

// A raw value of 15000 is 1.5 yen, a fraction, so it goes out as a double while whole yen go out
// as 64-bit integers; reading 1.5 back gives the same raw 15000.
TEST(Money, StoresWholeYenAsIntegersAndFractionsAsReals) {
    EXPECT_EQ(Money::fromYen(100).toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(Money::fromRaw(15000).toVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(Money::fromVariant(QVariant(1.5)).raw(), 15000);
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(7))), Money::fromYen(7));
}

// 60 % of 1001 yen is 600.6 and becomes 600, and the negative case becomes -600, so shares are
// truncated toward zero, not rounded downward.
TEST(Money, SharesAreTruncated) {
    EXPECT_EQ(Money::fromYen(1001).sharePercent(60), Money::fromYen(600));
    EXPECT_EQ(Money::fromYen(-1001).sharePercent(60), Money::fromYen(-600));
    EXPECT_EQ(Money::fromYen(10000).sharePercent(30), Money::fromYen(3000));
}

// Sums near the limit of the money type are exact; one step beyond raises the overflow
// error instead of wrapping around to a wrong figure.
TEST(Money, SumsBeyondTheRangeRaiseInsteadOfWrapping) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
    const Money top = Money::fromRaw(kTop);
    const Money bottom = Money::fromRaw(-kTop);
    struct Case {
        const char* name;
        std::function<Money()> compute;
        std::optional<std::int64_t> raw; // nullopt: overflow
    };
    // In NegatedLowest, bottom minus 1 is the lowest 64-bit value and still fits, so it is the
    // negation that must raise.
    const Case cases[] = {
        {"TopPlusZero", [&] { return top + Money(); }, kTop},
        {"TopMinusOne", [&] { return top - Money::fromRaw(1); }, kTop - 1},
        {"TopPlusOne", [&] { return top + Money::fromRaw(1); }, std::nullopt},
        {"BottomMinusTwo", [&] { return bottom - Money::fromRaw(2); }, std::nullopt},
        {"NegatedLowest", [&] { return -(bottom - Money::fromRaw(1)); }, std::nullopt},
        {"TwelveDigitsTimes900",
         [] {
             // 900 times 999,999,999,999 yen at 10000 raw per yen is about 8.99e18, under the
             // limit of about 9.22e18; 923 times is about 9.23e18, just over it.
             Money sum = Money::zero();
             for (int i = 0; i < 900; ++i)
                 sum += Money::fromYen(999'999'999'999LL);
             return sum;
         },
         std::int64_t{999'999'999'999LL} * 900 * Money::kScale},
        {"TwelveDigitsTimes923",
         [] {
             Money sum = Money::zero();
             for (int i = 0; i < 923; ++i)
                 sum += Money::fromYen(999'999'999'999LL);
             return sum;
         },
         std::nullopt},
        {"YenBeyondTheRange", [] { return Money::fromYen(kTop / 1000); }, std::nullopt},
        {"RealBeyondTheRange", [] { return Money::fromVariant(QVariant(1e20)); }, std::nullopt},
        {"RawSumNearTheTop", [&] { return Money::fromRaw(Money::addRaw(kTop - 5, 5)); }, kTop},
        {"RawSumBeyondTheTop", [&] { return Money::fromRaw(Money::addRaw(kTop - 5, 6)); }, std::nullopt},
    };
    // Cases with a raw value must compute exactly. The others must throw AmountOverflowError with
    // a message that names the range, and any return at all fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.raw) {
            EXPECT_EQ(c.compute().raw(), *c.raw);
            continue;
        }
        try {
            c.compute();
            ADD_FAILURE() << "no overflow raised";
        } catch (const k9::AmountOverflowError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("扱える範囲"))) << e.message().toStdString();
        }
    }
}

TEST(Cp932, WidthsCountFullWidthAsTwo) {
    struct Case {
        const char* text;
        int width;
    };
    // Full-width characters take two bytes, including extension characters such as ① and ㈱ and the
    // full-width space, while half-width kana take one; so "ｱｲｳ" is 3 and "①㈱髙～" is 8.
    const Case cases[] = {{"abc", 3}, {"現金", 4}, {"ｱｲｳ", 3}, {"①㈱髙～", 8}, {"", 0}, {"　Ａ", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(k9::cp932::byteWidth(QString::fromUtf8(c.text)), c.width) << c.text;
}

// The cut is counted in bytes: "普通預金口座" cut at 5 keeps "普通" (4 bytes) because the next character
// would make 6. Text within the limit comes back whole.
TEST(Cp932, TruncateNeverSplitsACharacter) {
    EXPECT_EQ(k9::cp932::truncate(QString::fromUtf8("普通預金口座"), 5), QString::fromUtf8("普通"));
    EXPECT_EQ(k9::cp932::truncate(QString::fromUtf8("ab現金"), 3), QString::fromUtf8("ab"));
    EXPECT_EQ(k9::cp932::truncate(QString::fromUtf8("ab現金"), 4), QString::fromUtf8("ab現"));
    EXPECT_EQ(k9::cp932::truncate(QString::fromUtf8("短い"), 40), QString::fromUtf8("短い"));
}

TEST(Cp932, ExtensionCharactersRoundTrip) {
    const QString text = QString::fromUtf8("①㈱髙～Ⅲ№ｶﾅ");
    QByteArray bytes = k9::cp932::encode(text);
    // The encoded length must equal byteWidth, so the width count and the encoder agree, and
    // decoding must give the same text back.
    EXPECT_EQ(bytes.size(), k9::cp932::byteWidth(text));
    EXPECT_EQ(k9::cp932::decode(bytes), text);
}

TEST(Cp932, YenSignIsByte5C) {
    // U+00A5 is written as the single byte 0x5C, the byte CP932 uses for the yen sign.
    EXPECT_EQ(k9::cp932::encode(QString(QChar(0xA5))), QByteArray("\x5C"));
}

TEST(Cp932, RefusesTextItCannotCarry) {
    QString bad;
    // canEncode names the character it cannot carry through the pointer, and encode throws
    // EncodingError on such text.
    EXPECT_FALSE(k9::cp932::canEncode(QString::fromUtf8("現金😀"), &bad));
    EXPECT_EQ(bad, QString::fromUtf8("😀"));
    EXPECT_THROW(k9::cp932::encode(QString::fromUtf8("한국")), k9::EncodingError);
}
