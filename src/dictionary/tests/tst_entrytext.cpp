/*
 * Table-driven checks of how a dictionary line is turned into display text and how typed stars
 * become search keys. Qt Test runs each _data slot first, then the slot of the same name once per
 * row, and the two are tied only by the column names and types that QFETCH looks up. Expected
 * values are compared as UTF-8 bytes, so a changed space fails a row too.
 */
#include <dictionary/entrytext.h>

#include <QTest>

using namespace lumarko;

// The class is declared in a .cpp file, so the moc output has to be included at the end of this
// file for the slots to be found.
class TestEntryText : public QObject
{
    Q_OBJECT

private slots:
    void formatEntry_data();
    void formatEntry();
    void formatEntryAs_data();
    void formatEntryAs();
    void starToTilde_data();
    void starToTilde();
};

void TestEntryText::formatEntry_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("plain") << QByteArray("Hund ;hundo") << QByteArray("Hund = hundo");
    // Only the first space-semicolon pair separates; a later one belongs to the translation and
    // stays as written.
    QTest::newRow("first separator only") << QByteArray("a ;b ;c") << QByteArray("a = b ;c");
    QTest::newRow("empty translation") << QByteArray("x ;") << QByteArray("x = ");
    QTest::newRow("empty headword") << QByteArray(" ;y") << QByteArray(" = y");
    QTest::newRow("tilde shown as star") << QByteArray("Haus ;~o") << QByteArray("Haus = *o");
    QTest::newRow("tilde in headword") << QByteArray("~eto ;Häuschen") << QByteArray("*eto = Häuschen");
    QTest::newRow("umlauts and circumflexes") << QByteArray("Brücke ;ponto, ĉu ŝi ;ĝi")
                                             << QByteArray("Brücke = ponto, ĉu ŝi ;ĝi");
    // Without a separator the first byte gives way to "= ": "Wort" becomes "= ort", and "a;b"
    // becomes "= ;b" because a semicolon alone does not separate. An empty headword differs,
    // keeping its space in " = y".
    QTest::newRow("no separator") << QByteArray("Wort") << QByteArray("= ort");
    QTest::newRow("semicolon without space") << QByteArray("a;b") << QByteArray("= ;b");
    QTest::newRow("empty line") << QByteArray() << QByteArray("= ");
    QTest::newRow("two spaces keep one") << QByteArray("Tag  ;tago") << QByteArray("Tag  = tago");
}

void TestEntryText::formatEntry()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(lumarko::formatEntry(line.toStdString())), shown);
}

void TestEntryText::formatEntryAs_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("spelling");
    QTest::addColumn<QByteArray>("shown");

    // The "; 1. hin" part names no spelling, so it must travel with the text of "weg" when "Weg"
    // moves to the front.
    const QByteArray weg("weg ;foren, for; 1. hin; Weg: vojo, (auf den ~ bringen) envojigi");
    QTest::newRow("headword's own spelling") << weg << QByteArray("weg")
                                             << QByteArray("weg = foren, for; 1. hin; Weg: vojo, (auf den * bringen) envojigi");
    QTest::newRow("the other spelling first")
            << weg << QByteArray("Weg") << QByteArray("Weg = vojo, (auf den * bringen) envojigi; weg: foren, for; 1. hin");
    // Expects whatever formatEntry gives, so this row relies on the formatEntry rows to pin the
    // actual text.
    QTest::newRow("a spelling of neither") << weg << QByteArray("WEG")
                                          << QByteArray::fromStdString(lumarko::formatEntry(weg.toStdString()));
    // The chosen part moves to the front, the headword's own text follows under its "ab:" label,
    // and the rest keep their order.
    QTest::newRow("three spellings, the middle one")
            << QByteArray("ab ;de; Ab: a; AB: b") << QByteArray("Ab") << QByteArray("Ab = a; ab: de; AB: b");
    // "Arme" merely begins with "Arm", so the label must match whole and the entry stays in its
    // order.
    QTest::newRow("a note that looks alike but is another word")
            << QByteArray("arm ;malriĉa; Arme: brako") << QByteArray("Arm") << QByteArray("arm = malriĉa; Arme: brako");
    QTest::newRow("umlaut in the spelling") << QByteArray("ärger ;pli malbona; Ärger: kolero") << QByteArray("Ärger")
                                           << QByteArray("Ärger = kolero; ärger: pli malbona");
}

void TestEntryText::formatEntryAs()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, spelling);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(lumarko::formatEntryAs(line.toStdString(), spelling.toStdString())), shown);
}

void TestEntryText::starToTilde_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("single star") << QByteArray("*") << QByteArray("~");
    QTest::newRow("several stars") << QByteArray("a*b*") << QByteArray("a~b~");
    QTest::newRow("no star") << QByteArray("Straße ĉapelo") << QByteArray("Straße ĉapelo");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestEntryText::starToTilde()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, key);
    const std::string converted = lumarko::starToTilde(typed.toStdString());
    // The round trip below holds only for rows without a typed tilde, which would come back as a
    // star.
    QCOMPARE(QByteArray::fromStdString(converted), key);
    // The way back restores every star, and a tilde never survives display.
    QCOMPARE(QByteArray::fromStdString(lumarko::tildeToStar(converted)), typed);
}

QTEST_GUILESS_MAIN(TestEntryText)
#include "tst_entrytext.moc"
