#include <ui/keymapping.h>

#include <QMap>
#include <QTest>

using namespace lumarko;

// Which key does what is checked where it matters, on the window's controls
// (tst_mainwindow); here the mapping itself: no toolkit key other than the one
// meant is ever taken for a command key.
class TestKeyMapping : public QObject
{
    Q_OBJECT

private slots:
    void eachCommandKeyHasOneToolkitKey();
    void modifiers_data();
    void modifiers();
};

void TestKeyMapping::eachCommandKeyHasOneToolkitKey()
{
    // Every code the toolkit gives keys: the Unicode range of printable keys,
    // and the special keys from Escape to the last multimedia key.
    QMap<Key, QList<int>> reached;
    const auto sweep = [&reached](int first, int last) {
        for (int qtKey = first; qtKey <= last; ++qtKey) {
            const Key key = commandKey(qtKey);
            if (key != Key::Other)
                reached[key] << qtKey;
        }
    };
    sweep(0, 0x10FFFF);
    sweep(Qt::Key_Escape, Qt::Key_Camera + 0xFFFF);
    sweep(Qt::Key_unknown, Qt::Key_unknown);

    // keys.h lists the command keys after Other, up to F2.
    for (int value = int(Key::Other) + 1; value <= int(Key::F2); ++value) {
        const Key key = static_cast<Key>(value);
        QVERIFY2(reached.value(key).size() == 1,
                 qPrintable(QStringLiteral("command key %1 is reached by %2 toolkit keys")
                                .arg(value)
                                .arg(reached.value(key).size())));
    }
}

void TestKeyMapping::modifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
    QTest::addColumn<Modifiers>("modifiers");

    QTest::newRow("none") << Qt::KeyboardModifiers() << Modifiers();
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
