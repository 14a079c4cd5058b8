#include <ui/keymapping.h>

#include <QTest>

using namespace lumarko;

class TestKeyMapping : public QObject
{
    Q_OBJECT

private slots:
    void commandKeys_data();
    void commandKeys();
    void keysWithoutCommandsAreNeverMistaken_data();
    void keysWithoutCommandsAreNeverMistaken();
    void modifiers_data();
    void modifiers();
};

void TestKeyMapping::commandKeys_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Key>("key");

    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << Key::PageUp;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Key::PageDown;
    QTest::newRow("End") << int(Qt::Key_End) << Key::End;
    QTest::newRow("Home") << int(Qt::Key_Home) << Key::Home;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Key::Escape;
    QTest::newRow("C") << int(Qt::Key_C) << Key::C;
    QTest::newRow("V") << int(Qt::Key_V) << Key::V;
    QTest::newRow("X") << int(Qt::Key_X) << Key::X;
    QTest::newRow("F1") << int(Qt::Key_F1) << Key::F1;
    QTest::newRow("F2") << int(Qt::Key_F2) << Key::F2;
}

void TestKeyMapping::commandKeys()
{
    QFETCH(int, qtKey);
    QFETCH(Key, key);

    QCOMPARE(commandKey(qtKey), key);
}

void TestKeyMapping::keysWithoutCommandsAreNeverMistaken_data()
{
    QTest::addColumn<int>("qtKey");

    // Neighbours of the command keys, the keys the controls handle, and keys
    // from outside the plain ranges.
    QTest::newRow("A") << int(Qt::Key_A);
    QTest::newRow("B") << int(Qt::Key_B);
    QTest::newRow("D") << int(Qt::Key_D);
    QTest::newRow("W") << int(Qt::Key_W);
    QTest::newRow("Z") << int(Qt::Key_Z);
    QTest::newRow("0") << int(Qt::Key_0);
    QTest::newRow("9") << int(Qt::Key_9);
    QTest::newRow("F3") << int(Qt::Key_F3);
    QTest::newRow("F12") << int(Qt::Key_F12);
    QTest::newRow("F24") << int(Qt::Key_F24);
    QTest::newRow("F25") << int(Qt::Key_F25);
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Backtab") << int(Qt::Key_Backtab);
    QTest::newRow("Insert") << int(Qt::Key_Insert);
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Menu") << int(Qt::Key_Menu);
    QTest::newRow("a-umlaut") << int(Qt::Key_Adiaeresis);
    QTest::newRow("sharp s") << int(Qt::Key_ssharp);
    QTest::newRow("comma") << int(Qt::Key_Comma);
    QTest::newRow("Control alone") << int(Qt::Key_Control);
    QTest::newRow("unknown") << int(Qt::Key_unknown);
    QTest::newRow("no key") << 0;
}

void TestKeyMapping::keysWithoutCommandsAreNeverMistaken()
{
    QFETCH(int, qtKey);

    QCOMPARE(commandKey(qtKey), Key::Other);
}

void TestKeyMapping::modifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
    QTest::addColumn<Modifiers>("modifiers");

    QTest::newRow("none") << Qt::KeyboardModifiers() << Modifiers();
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier)
                          << Modifiers(Modifier::Ctrl);
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << Modifiers(Modifier::Shift);
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << Modifiers(Modifier::Alt);
    QTest::newRow("Ctrl+Shift+Alt")
            << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
            << (Modifier::Ctrl | Modifier::Shift | Modifier::Alt);
    QTest::newRow("keypad and Meta are not modifiers of the commands")
            << (Qt::KeypadModifier | Qt::MetaModifier) << Modifiers();
    QTest::newRow("Ctrl on the keypad") << (Qt::KeypadModifier | Qt::ControlModifier)
                                        << Modifiers(Modifier::Ctrl);
}

void TestKeyMapping::modifiers()
{
    QFETCH(Qt::KeyboardModifiers, qtModifiers);
    QFETCH(Modifiers, modifiers);

    QCOMPARE(commandModifiers(qtModifiers), modifiers);
}

QTEST_APPLESS_MAIN(TestKeyMapping)
#include "tst_keymapping.moc"
