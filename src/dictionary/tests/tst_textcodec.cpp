#include <dictionary/textcodec.h>

#include <QTest>

#include <string>

using namespace lumarko;

Q_DECLARE_METATYPE(std::string)

// What counts as strict UTF-8: text that the collation may compare as it is.
// The check reads eight ASCII bytes at a time, so every sequence is also tried
// where it begins within or across such a stretch.
class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void strictUtf8_data();
    void strictUtf8();
};

void TestTextCodec::strictUtf8_data()
{
    QTest::addColumn<std::string>("sequence");
    QTest::addColumn<bool>("strict");

    QTest::newRow("ASCII") << std::string("a") << true;
    QTest::newRow("two bytes") << std::string("\xC3\xA4") << true;
    QTest::newRow("three bytes") << std::string("\xE2\x82\xAC") << true;
    QTest::newRow("four bytes") << std::string("\xF0\x9F\x98\x80") << true;
    QTest::newRow("last code point") << std::string("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("past U+10FFFF") << std::string("\xF4\x90\x80\x80") << false;
    QTest::newRow("overlong two bytes") << std::string("\xC0\xAF") << false;
    QTest::newRow("overlong two bytes, C1") << std::string("\xC1\xBF") << false;
    QTest::newRow("overlong three bytes") << std::string("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four bytes") << std::string("\xF0\x80\x80\xAF") << false;
    QTest::newRow("high surrogate") << std::string("\xED\xA0\x80") << false;
    QTest::newRow("low surrogate") << std::string("\xED\xBF\xBF") << false;
    QTest::newRow("before the surrogates") << std::string("\xED\x9F\xBF") << true;
    QTest::newRow("lone continuation byte") << std::string("\x80") << false;
    QTest::newRow("cut short") << std::string("\xE2\x82") << false;
    QTest::newRow("lead byte F5") << std::string("\xF5\x80\x80\x80") << false;
    QTest::newRow("byte FF") << std::string("\xFF") << false;
    QTest::newRow("Latin-1 letter") << std::string("Stra\xDF" "e") << false;
}

void TestTextCodec::strictUtf8()
{
    QFETCH(std::string, sequence);
    QFETCH(bool, strict);
    // Before, inside and after the stretches of eight bytes.
    for (std::size_t before = 0; before <= 17; ++before) {
        for (const int after : {0, 1, 7, 8, 9}) {
            const std::string text = std::string(before, 'x') + sequence + std::string(static_cast<std::size_t>(after), 'y');
            if (isStrictUtf8(text) != strict)
                QFAIL(qPrintable(QStringLiteral("%1 ASCII bytes before, %2 after").arg(before).arg(after)));
        }
    }
    // A sequence cut by the end of the text is never strict.
    if (sequence.size() > 1)
        QVERIFY(!isStrictUtf8(std::string(9, 'x') + sequence.substr(0, sequence.size() - 1)));
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
