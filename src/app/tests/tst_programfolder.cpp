/*
 * Copies a probe executable into a fresh temporary folder, starts it directly or through a
 * symbolic link, and compares the folder it prints with the real one.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void resolvesTheRealFolder_data();
    void resolvesTheRealFolder();
};

void TestProgramFolder::resolvesTheRealFolder_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("throughSymlink");

    QTest::newRow("plain") << "plain" << false;
    QTest::newRow("non-ASCII and spaces") << "Wörter buch ĉ ŝ" << false;
#ifndef Q_OS_WIN
    // QFile::link makes a shortcut on Windows, which no process starts through.
    QTest::newRow("through a symbolic link") << "Wörter buch ĉ ŝ" << true;
#endif
}

void TestProgramFolder::resolvesTheRealFolder()
{
    QFETCH(QString, folderName);
    QFETCH(bool, throughSymlink);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QDir root(temp.path());
    QVERIFY(root.mkpath(folderName));
    // Resolved only after mkpath, since canonicalPath is empty for a folder that does not exist;
    // links in the temporary path itself then cannot upset the comparison.
    const QString folder = QDir(root.filePath(folderName)).canonicalPath();
    const QString probe = folder + "/probe";
    QVERIFY(QFile::copy(QStringLiteral(PROBE_PATH), probe));
    QVERIFY(QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner));

    QString launched = probe;
    if (throughSymlink) {
        QVERIFY(root.mkpath("bin"));
        // The link sits in a sibling folder, so an answer taken from the link's own place would
        // end in "bin" and fail.
        launched = root.filePath("bin/lumarko-link");
        QVERIFY(QFile::link(probe, launched));
    }

    // Started from another working directory: the answer must not depend on it.
    QProcess process;
    process.setWorkingDirectory(QDir::rootPath());
    process.start(launched, {});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    // The whole output is compared, so even a trailing newline from the probe would fail.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QDir::toNativeSeparators(folder));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
