/*
 * Checks that systemErrorText() words a system error exactly as qt_error_string() does, with errno
 * values or, on Windows, Win32 codes supplied row by row.
 */
#include <dictionary/systemerror.h>

#include <QTest>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace lumarko;

class TestSystemError : public QObject
{
    Q_OBJECT

private slots:
    void textAsTheSystemWordsIt_data();
    void textAsTheSystemWordsIt();
};

void TestSystemError::textAsTheSystemWordsIt_data()
{
    QTest::addColumn<int>("code");
    // An empty value demands nothing, since every string contains the empty one: those rows rest
    // on the comparison with Qt alone.
    QTest::addColumn<QString>("mustContain");

#ifdef Q_OS_WIN
    QTest::newRow("file not found") << int(ERROR_FILE_NOT_FOUND) << QString();
    QTest::newRow("access denied") << int(ERROR_ACCESS_DENIED) << QString();
    // "I/O device error": a slash stays a slash.
    QTest::newRow("text with a slash") << int(ERROR_IO_DEVICE) << "I/O";
#else
    QTest::newRow("file not found") << ENOENT << QString();
    QTest::newRow("access denied") << EACCES << QString();
    QTest::newRow("text with a slash") << EIO << "Input/output";
#endif
}

// The text as Qt reads it from the system, in the C.UTF-8 locale the tests run in.
void TestSystemError::textAsTheSystemWordsIt()
{
    QFETCH(int, code);
    QFETCH(QString, mustContain);
#ifdef Q_OS_WIN
    // The column is int on both platforms, while Win32 error codes are unsigned long.
    const QString text = QString::fromStdString(systemErrorText(static_cast<unsigned long>(code)));
#else
    const QString text = QString::fromStdString(systemErrorText(code));
#endif
    QCOMPARE(text, qt_error_string(code));
    // Independent of Qt: a slash missing from both texts would still pass the comparison above.
    QVERIFY2(text.contains(mustContain), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror.moc"
