#include <lookup/consolelookup.h>

#include <dictionary/collation.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace lumarko;

// The console lookup's contract with whoever runs it: one line per view, an
// empty line for a list that could not be loaded, each failure on standard
// error in loading order, and the exit code that says whether all went well.
class TestConsoleLookup : public QObject
{
    Q_OBJECT

private slots:
    void printsBothViews_data();
    void printsBothViews();
};

void TestConsoleLookup::printsBothViews_data()
{
    QTest::addColumn<QByteArray>("german");     // the file's bytes; null: no file
    QTest::addColumn<QByteArray>("esperanto");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("failedFiles");
    QTest::addColumn<int>("exitCode");

    const QByteArray german("Haus ;domo\nBaum ;arbo\n");
    const QByteArray esperanto("domo ;Haus\narbo ;Baum\n");
    const QByteArray none;
    QTest::newRow("both lists") << german << esperanto << "domo = Haus\nHaus = domo\n" << QStringList() << 0;
    QTest::newRow("German list missing") << none << esperanto << "domo = Haus\n\n" << QStringList{"deutsch.txt"} << 1;
    QTest::newRow("Esperanto list missing") << german << none << "\nHaus = domo\n" << QStringList{"esperanto.txt"} << 1;
    QTest::newRow("both missing, German first")
        << none << none << "\n\n" << QStringList{"deutsch.txt", "esperanto.txt"} << 1;
    // An empty file is an empty list, not a failure.
    QTest::newRow("empty German list") << QByteArray("") << esperanto << "domo = Haus\n\n" << QStringList() << 0;
}

void TestConsoleLookup::printsBothViews()
{
    QFETCH(QByteArray, german);
    QFETCH(QByteArray, esperanto);
    QFETCH(QString, out);
    QFETCH(QStringList, failedFiles);
    QFETCH(int, exitCode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const auto &[name, bytes] : {std::pair{"deutsch.txt", german}, std::pair{"esperanto.txt", esperanto}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!bytes.isNull())
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    ConsoleLookup lookup(folder.path().toStdString(), Collation::forLocale("de_DE"));
    std::ostringstream printed;
    std::ostringstream errors;
    QCOMPARE(lookup.print(QStringLiteral("domo"), printed, errors), exitCode);

    QCOMPARE(QString::fromStdString(printed.str()), out);
    QStringList expectedErrors;
    for (const QString &name : failedFiles)
        expectedErrors << QStringLiteral("Unable to open file \"%1\": No such file or directory\n")
                              .arg(QDir::toNativeSeparators(folder.filePath(name)));
    QCOMPARE(QString::fromStdString(errors.str()), expectedErrors.join(QString()));
}

QTEST_GUILESS_MAIN(TestConsoleLookup)
#include "tst_consolelookup.moc"
