/*
 * Checks that comparing, sort keys, list order and searching agree with one another, in named
 * locales and in the root order. Table rows drive most tests: direct comparisons, equivalent
 * spellings stored one way and searched another, the choice of locale from environment values, and
 * the decoding of broken UTF-8. WordList is used as the consumer of a Collation, so a disagreement
 * between ordering and searching shows as a word that is not found. Rows where Windows collates
 * differently are left out there, as are the environment tests.
 */
#include "cases/collationcases.h"
#include "cases/words.h"

#include <dictionary/collation.h>
#include <dictionary/textcodec.h>
#include <dictionary/wordlist.h>

#include <QTest>

using namespace lumarko;

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
// suffix runs once for each row. Renaming one of a pair without the other leaves the test without
// its rows.
class TestCollation : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void sortKeysOrderAsCompare_data();
    void sortKeysOrderAsCompare();
    void equivalentSpellings_data();
    void equivalentSpellings();
#ifndef _WIN32
    void localeFromEnvironment_data();
    void localeFromEnvironment();
    void cLocaleUsesRootOrder();
#endif
    void decodesInvalidUtf8_data();
    void decodesInvalidUtf8();
};

void TestCollation::compare_data()
{
    // Names and types here must match the QFETCH lines of compare(), which look the columns up by
    // name at run time.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("result");

    for (const QString &locale : {QStringLiteral("de_DE"), QString()}) {
        // Both locales run the same cases, so the tag keeps row names apart and tells in a failure
        // which order was wrong. The empty locale name selects the root order.
        const QByteArray tag = locale.isEmpty() ? "root: " : "de_DE: ";
        for (const auto &row : cases::compareCases) {
            QTest::newRow(tag + QByteArray(row.name.data(), qsizetype(row.name.size())))
                << locale << QByteArray(row.a.data(), qsizetype(row.a.size()))
                << QByteArray(row.b.data(), qsizetype(row.b.size())) << row.result;
        }
        // Canonically equivalent spellings are one text.
        QTest::newRow(tag + "marks in either order") << locale << QByteArray("c\u0301\u0327") << QByteArray("c\u0327\u0301") << 0;
        QTest::newRow(tag + "marks and precomposed") << locale << QByteArray("c\u0301\u0327") << QByteArray("\u1E09") << 0;
        // The capital C also makes this row cover case: neither the case nor the spelling may
        // count.
        QTest::newRow(tag + "precomposed and marks") << locale << QByteArray("\u1E09") << QByteArray("C\u0327\u0301") << 0;
#ifndef Q_OS_WIN
        // ICU's rule; Windows collates Hangul by its own tables.
        QTest::newRow(tag + "Hangul jamo and syllable") << locale << QByteArray("\u1100\u1161") << QByteArray("\uAC00") << 0;
#endif
    }
    // In Turkish ç is a letter of its own, after c, however its marks are ordered.
    const QString tr = QStringLiteral("tr_TR");
    QTest::newRow("tr_TR: marks and precomposed") << tr << QByteArray("c\u0301\u0327") << QByteArray("\u1E09") << 0;
    QTest::newRow("tr_TR: ç after c") << tr << QByteArray("\u00E7") << QByteArray("cz") << 1;
#ifndef Q_OS_WIN
    // ICU's rule: a mark between c and its cedilla does not part them.
    QTest::newRow("tr_TR: ç with a mark between after c") << tr << QByteArray("c\u0301\u0327") << QByteArray("cz") << 1;
#endif
    QTest::newRow("tr_TR: ç with a mark between before d") << tr << QByteArray("c\u0301\u0327") << QByteArray("d") << -1;
}

void TestCollation::compare()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, result);
    const auto collation = Collation::forLocale(locale.toStdString());
    // The result is matched exactly, not just by sign, so compareUtf8() has to return -1, 0 or 1.
    // Swapping the texts must negate it: "Apfel" against "Äpfel" gives -1, and the other way round
    // 1.
    QCOMPARE(collation->compareUtf8(a.toStdString(), b.toStdString()), result);
    QCOMPARE(collation->compareUtf8(b.toStdString(), a.toStdString()), -result);
}

void TestCollation::sortKeysOrderAsCompare_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("root") << "";
}

void TestCollation::sortKeysOrderAsCompare()
{
    // Lists are ordered by keys and searched by compare(): both must agree,
    // and a list of the words, ordered, must find every word again.
    QFETCH(QString, locale);
    const auto collation = Collation::forLocale(locale.toStdString());
    std::vector<std::u16string> texts;
    std::vector<std::string> keys;
    for (const auto word : cases::words) {
        // emplace_back() returns the new element, which is filled in place; texts[i] and keys[i]
        // therefore belong to the same word.
        decodeUtf8Lenient(word, texts.emplace_back());
        collation->appendSortKey(texts.back(), keys.emplace_back());
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // All ordered pairs are tried, each word with itself included, so an asymmetry or a key
        // that differs from its equal is caught too.
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const int byKeys = keys[i].compare(keys[j]);
            // A string comparison may return any positive or negative number, so it is reduced to
            // its sign first: -7 becomes 0 - 1 = -1, and 7 becomes 1 - 0 = 1.
            if ((byKeys > 0) - (byKeys < 0) != collation->compare(texts[i], texts[j]))
                QFAIL(qPrintable(QStringLiteral("keys and compare disagree on %1 and %2")
                                     .arg(QString::fromStdU16String(texts[i]), QString::fromStdU16String(texts[j]))));
        }
    }

    std::string lines;
    for (const auto word : cases::words)
        (lines += word) += '\n';
    const WordList list = WordList::fromText(lines, collation);
    QCOMPARE(list.count(), static_cast<std::int32_t>(std::size(cases::words)));
    // Neighbours may compare equal, since words differing only in case tie; only a descent is an
    // error.
    for (std::int32_t i = 1; i < list.count(); ++i)
        QVERIFY(list.compare(list.lineAt(i - 1), list.lineAt(i)) <= 0);
    for (const auto word : cases::words) {
        std::int32_t at = -1;
        // Among equal lines the bisection may stop on any, so the line found is compared with the
        // word instead of checking its index.
        QVERIFY2(list.find(word, at) && list.compare(list.lineAt(at), word) == 0,
                 qPrintable(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))));
    }
}

void TestCollation::equivalentSpellings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");

    // One spelling is stored, another is searched for.
    const QString marksAcuteFirst = QStringLiteral(u"c\u0301\u0327");
    const QString marksCedillaFirst = QStringLiteral(u"c\u0327\u0301");
    const QString precomposed = QStringLiteral(u"\u1E09");
    // Both directions of each pair, since the stored line goes through the ordering and the key
    // through the search.
    const QList<std::pair<QString, QString>> pairs = {
        {marksAcuteFirst, marksCedillaFirst}, {marksCedillaFirst, marksAcuteFirst},
        {marksAcuteFirst, precomposed}, {precomposed, marksAcuteFirst},
        {marksCedillaFirst, precomposed}, {precomposed, marksCedillaFirst}};
    for (const auto &[stored, key] : pairs) {
        // The spellings look alike when printed, so row names show their bytes: the acute-first
        // one reads c%CC%81%CC%A7. In German the cedilla is only an accent, so the stored word
        // falls between "bar" and "cz", at index 1.
        QTest::addRow("de_DE: %s from %s", qPrintable(stored.toUtf8().toPercentEncoding()),
                      qPrintable(key.toUtf8().toPercentEncoding()))
            << "de_DE" << QStringList{"dorn", stored + "a", "bar", "cz"}
            << QStringList{"bar", stored + "a", "cz", "dorn"} << key + "a" << 1;
    }
#ifndef Q_OS_WIN
    // ICU's rules (see compare_data).
    QTest::newRow("root: Hangul syllable from jamo")
        << "" << QStringList{QStringLiteral(u"\uB098"), QStringLiteral(u"\uAC00"), "bar"}
        << QStringList{"bar", QStringLiteral(u"\uAC00"), QStringLiteral(u"\uB098")}
        << QStringLiteral(u"\u1100\u1161") << 1;
    // Here "cz" comes before both ç words, as ç is a separate letter. The extra acute puts the
    // marked word after the plain "ça", hence index 2.
    QTest::newRow("tr_TR: ç with a mark between, among the ç words")
        << "tr_TR" << QStringList{"da", marksAcuteFirst + "a", "cz", QStringLiteral(u"\u00E7a")}
        << QStringList{"cz", QStringLiteral(u"\u00E7a"), marksAcuteFirst + "a", "da"} << precomposed + "a" << 2;
#endif
}

void TestCollation::equivalentSpellings()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, ordered);
    QFETCH(QString, key);
    QFETCH(int, index);

    // The joined text has no final break; the last line must be loaded all the same.
    const WordList list = WordList::fromText(lines.join(u'\n').toStdString(), Collation::forLocale(locale.toStdString()));
    QStringList sorted;
    for (std::int32_t i = 0; i < list.count(); ++i)
        sorted << QString::fromUtf8(list.lineAt(i).data(), static_cast<qsizetype>(list.lineAt(i).size()));
    QCOMPARE(sorted, ordered);
    std::int32_t found = -1;
    QVERIFY(list.find(key.toStdString(), found));
    // Only one line equals the key, so the index is certain and can be checked exactly.
    QCOMPARE(found, index);
}

#ifndef _WIN32
void TestCollation::localeFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCollate");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("locale");

    // Null and empty differ here: null means the variable is not set, while QByteArray("") is one
    // set to nothing, as in the row with the empty LC_ALL.
    const QByteArray unset; // a null QByteArray stands for an unset variable
    QTest::newRow("all unset") << unset << unset << unset << "";
    QTest::newRow("LANG=C") << unset << unset << QByteArray("C") << "";
    QTest::newRow("LANG=C.UTF-8") << unset << unset << QByteArray("C.UTF-8") << "";
    QTest::newRow("LC_ALL=POSIX") << QByteArray("POSIX") << unset << QByteArray("de_DE.UTF-8") << "";
    QTest::newRow("LANG only") << unset << unset << QByteArray("de_DE.UTF-8") << "de_DE";
    QTest::newRow("LC_COLLATE over LANG") << unset << QByteArray("eo.UTF-8") << QByteArray("de_DE.UTF-8") << "eo";
    QTest::newRow("LC_ALL over all") << QByteArray("sv_SE.UTF-8") << QByteArray("eo") << QByteArray("de_DE") << "sv_SE";
    QTest::newRow("empty LC_ALL ignored") << QByteArray("") << unset << QByteArray("de_AT.UTF-8") << "de_AT";
    // A "C" in LC_COLLATE is a choice, not a gap: it gives the root order and does not fall
    // through to LANG.
    QTest::newRow("C collation over a language") << unset << QByteArray("C") << QByteArray("de_DE.UTF-8") << "";
}

void TestCollation::localeFromEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCollate);
    QFETCH(QByteArray, lang);
    QFETCH(QString, locale);
    // constData() of a null QByteArray points to an empty string, not to null, so the unset case
    // has to be translated by hand. The pointers stay valid because the fetched arrays outlive the
    // call.
    const auto arg = [](const QByteArray &value) { return value.isNull() ? nullptr : value.constData(); };
    QCOMPARE(QString::fromStdString(collationLocaleFromEnvironment(arg(lcAll), arg(lcCollate), arg(lang))),
             locale);
}

void TestCollation::cLocaleUsesRootOrder()
{
    // The tests run with LC_ALL=C.UTF-8: umlauts must still sort beside their
    // base letter, and capitals must not all come before small letters.
    QCOMPARE(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    const WordList list = WordList::fromText("Birne\nzahl\nÄpfel\nApfel\nBaum\napfel\n", Collation::forUserLocale());
    QStringList lines;
    for (std::int32_t i = 0; i < list.count(); ++i)
        lines << QString::fromUtf8(list.lineAt(i).data(), static_cast<qsizetype>(list.lineAt(i).size()));
    // The first two lines are "Apfel" and "apfel", which tie, so they are skipped here and their
    // equality is checked below. By plain bytes "Äpfel" would come last, after "zahl".
    QCOMPARE(lines.mid(2), QStringList({"Äpfel", "Baum", "Birne", "zahl"}));
    QCOMPARE(list.compare("Apfel", "apfel"), 0);
    QCOMPARE(list.compare("Zahl", "apfel"), 1);
}

#endif

void TestCollation::decodesInvalidUtf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("utf16");

    QTest::newRow("valid") << QByteArray("aäĉ€😀") << QString::fromUtf8("aäĉ€😀");
    // A run of stray continuation bytes yields a single '?', whereas each invalid lead byte in the
    // row with FF FE yields its own.
    QTest::newRow("stray continuation bytes") << QByteArray("a\x80\x80" "b") << "a?b";
    QTest::newRow("lead without continuation") << QByteArray("a\xC3" "b") << "a?b";
    QTest::newRow("invalid lead byte") << QByteArray("\xFF\xFE" "x") << "??x";
    QTest::newRow("overlong") << QByteArray("\xC0\xAF" "x") << "?x";
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80" "x") << "?x";
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80" "x") << "?x";
    // The sequence breaks at x: its two bytes become one '?', x itself is kept, and decoding picks
    // up again with the complete euro sign.
    QTest::newRow("broken inside a sequence") << QByteArray("\xE2\x82" "x\xE2\x82\xAC") << "?x€";
    // A sequence cut off by the end of the text vanishes without a '?', unlike one broken by
    // another character.
    QTest::newRow("cut short at the end") << QByteArray("ab\xE2\x82") << "ab";
    QTest::newRow("lone lead at the end") << QByteArray("ab\xF0") << "ab";
}

void TestCollation::decodesInvalidUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, utf16);
    std::u16string decoded;
    decodeUtf8Lenient(utf8.toStdString(), decoded);
    QCOMPARE(QString::fromStdU16String(decoded), utf16);
}

// Runs without a GUI application, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this source, not in a header.
QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"
