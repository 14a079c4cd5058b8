#include <dictionary/collation.h>
#include <dictionary/wordlist.h>

#include <QTest>

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

using namespace lumarko;

namespace {

// Thread starts made by the test's own thread that still succeed before one
// fails; negative when none is to fail. Per thread, so that threads started
// elsewhere in the process are never refused.
thread_local int startsBeforeFailure = -1;
thread_local int startsAttempted = 0;

} // namespace

// Every thread start goes through here (std::thread and std::async alike), so
// that a test can make the next one fail as an exhausted system would.
extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes,
                              void *(*start)(void *), void *argument) noexcept
{
    ++startsAttempted;
    if (startsBeforeFailure == 0) {
        startsBeforeFailure = -1;
        return EAGAIN;
    }
    if (startsBeforeFailure > 0)
        --startsBeforeFailure;
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return create(thread, attributes, start, argument);
}

class TestThreadStart : public QObject
{
    Q_OBJECT

private slots:
    void sortReportsAFailedStart_data();
    void sortReportsAFailedStart();
    void coderWithoutAThread();
};

void TestThreadStart::sortReportsAFailedStart_data()
{
    QTest::addColumn<QString>("word");

    // Latin lines are ordered by primary codes, Greek ones by sort keys.
    QTest::newRow("by primary codes") << "wort";
    QTest::newRow("by sort keys") << QString::fromUtf8("λέξη");
}

void TestThreadStart::sortReportsAFailedStart()
{
    QFETCH(QString, word);
    if (std::thread::hardware_concurrency() < 2)
        QSKIP("one processor: the lists are ordered without worker threads");

    // Enough lines for the workers, in reverse order.
    std::string text;
    const std::string stem = word.toStdString();
    for (int i = 49999; i >= 0; --i)
        text += stem + std::to_string(i) + " ;x\n";
    const auto collation = Collation::forLocale("de_DE");
    collation->primaryCoder();

    // Each start in turn fails, first the first, then the second, and so on,
    // until the ordering needs no more starts than succeed.
    for (int succeeding = 0;; ++succeeding) {
        startsAttempted = 0;
        startsBeforeFailure = succeeding;
        bool failed = false;
        try {
            WordList::fromText(text, collation);
        } catch (const std::system_error &error) {
            failed = true;
            QCOMPARE(error.code(), std::errc::resource_unavailable_try_again);
        }
        startsBeforeFailure = -1;
        if (!failed) {
            QVERIFY2(succeeding >= 2, "the ordering never started a second worker");
            break;
        }
        QCOMPARE(startsAttempted, succeeding + 1);
        // Nothing is left behind: ordering the text again works.
        const WordList list = WordList::fromText(text, collation);
        QCOMPARE(list.count(), 50000);
        for (std::int32_t i = 1; i < list.count(); ++i)
            QVERIFY(list.compare(list.lineAt(i - 1), list.lineAt(i)) < 0);
    }
}

void TestThreadStart::coderWithoutAThread()
{
    // Opening a collation and building its primary coder start no thread.
    startsAttempted = 0;
    const auto collation = Collation::forLocale("de_DE");
    const WordList list = WordList::fromText("Birne\napfel\nApfel\n", collation);
    QCOMPARE(startsAttempted, 0);
    QCOMPARE(std::string(list.lineAt(0)), std::string("apfel"));
    QCOMPARE(std::string(list.lineAt(2)), std::string("Birne"));
    QVERIFY(collation->primaryCoder() != nullptr);
}

QTEST_GUILESS_MAIN(TestThreadStart)
#include "tst_threadstart.moc"
