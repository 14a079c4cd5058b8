#include <ui/keymapping.h>

#include <QTest>

using namespace lumarko;

Q_DECLARE_METATYPE(lumarko::ShiftState)

class TestKeyMapping : public QObject
{
    Q_OBJECT

private slots:
    void keyCode_data();
    void keyCode();
    void keysWithoutCommandsAreNeverConsumedOrMistaken_data();
    void keysWithoutCommandsAreNeverConsumedOrMistaken();
    void modifiers_data();
    void modifiers();
};

void TestKeyMapping::keyCode_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("code");

    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0x21;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0x22;
    QTest::newRow("End") << int(Qt::Key_End) << 0x23;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0x24;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0x1B;
    QTest::newRow("A") << int(Qt::Key_A) << 0x41;
    QTest::newRow("C") << int(Qt::Key_C) << 0x43;
    QTest::newRow("V") << int(Qt::Key_V) << 0x56;
    QTest::newRow("X") << int(Qt::Key_X) << 0x58;
    QTest::newRow("Z") << int(Qt::Key_Z) << 0x5A;
    QTest::newRow("0") << int(Qt::Key_0) << 0x30;
    QTest::newRow("9") << int(Qt::Key_9) << 0x39;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0x70;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0x71;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0x7B;
    QTest::newRow("F24") << int(Qt::Key_F24) << 0x87;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0x25;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0x28;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0x0D;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0x0D;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 0x09;
}

void TestKeyMapping::keyCode()
{
    QFETCH(int, qtKey);
    QFETCH(int, code);

    QCOMPARE(virtualKeyCode(qtKey), code);
}

void TestKeyMapping::keysWithoutCommandsAreNeverConsumedOrMistaken_data()
{
    QTest::addColumn<int>("qtKey");

    QTest::newRow("Menu") << int(Qt::Key_Menu);
    QTest::newRow("F25") << int(Qt::Key_F25);
    QTest::newRow("a-umlaut") << int(Qt::Key_Adiaeresis);
    QTest::newRow("sharp s") << int(Qt::Key_ssharp);
    QTest::newRow("comma") << int(Qt::Key_Comma);
    QTest::newRow("unknown") << int(Qt::Key_unknown);
    QTest::newRow("no key") << 0;
}

void TestKeyMapping::keysWithoutCommandsAreNeverConsumedOrMistaken()
{
    QFETCH(int, qtKey);

    const std::uint16_t code = virtualKeyCode(qtKey);
    QVERIFY(code != Key::None);
    for (std::uint16_t commandKey : {Key::Escape, Key::PageUp, Key::PageDown, Key::End, Key::Home,
                                     Key::C, Key::V, Key::X, Key::F1, Key::F2})
        QVERIFY2(code != commandKey, qPrintable(QString::number(code, 16)));
}

void TestKeyMapping::modifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
    QTest::addColumn<ShiftState>("shift");

    QTest::newRow("none") << Qt::KeyboardModifiers() << ShiftState();
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier)
                          << ShiftState(Modifier::Ctrl);
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << ShiftState(Modifier::Shift);
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << ShiftState(Modifier::Alt);
    QTest::newRow("Ctrl+Shift+Alt")
            << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
            << (Modifier::Ctrl | Modifier::Shift | Modifier::Alt);
    QTest::newRow("keypad and Meta are not modifiers of the commands")
            << (Qt::KeypadModifier | Qt::MetaModifier) << ShiftState();
    QTest::newRow("Ctrl on the keypad") << (Qt::KeypadModifier | Qt::ControlModifier)
                                        << ShiftState(Modifier::Ctrl);
}

void TestKeyMapping::modifiers()
{
    QFETCH(Qt::KeyboardModifiers, qtModifiers);
    QFETCH(ShiftState, shift);

    QCOMPARE(shiftState(qtModifiers), shift);
}

QTEST_APPLESS_MAIN(TestKeyMapping)
#include "tst_keymapping.moc"
