#include "revoconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lumarko::revo {

namespace {

std::runtime_error error(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

#ifdef __MINGW32__
// MinGW-w64 frees a thread's thread_local storage before it runs their
// destructors, and Qt keeps each thread's stack for JIT-compiled expressions in
// one: a worker that ends after such a match crashes. Without JIT there is none.
[[maybe_unused]] const bool regularExpressionsWithoutJit = qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif

} // namespace

RevoConverter::RevoConverter(DtdEntities entities)
    : m_entities(std::move(entities))
    , m_parser(m_entities)
{
}

RevoConverter::ParsedArticle RevoConverter::parse(ArticleParser &parser, const QByteArray &xml)
{
    ParsedArticle parsed;
    // Most articles have no German at all; they need not be parsed, unless a
    // definition of theirs refers to another word's German.
    parsed.hasGerman = xml.contains("lng=\"de\"") || xml.contains("lng='de'");
    if (!parsed.hasGerman && !xml.contains("tip=\"dif\""))
        return parsed;
    try {
        parsed.article = parser.parse(xml);
    } catch (const std::runtime_error &failure) {
        parsed.error = QString::fromStdString(failure.what());
    }
    return parsed;
}

void RevoConverter::collect(const QString &name, ParsedArticle parsed)
{
    ++m_counts.articles;
    if (parsed.hasGerman)
        ++m_counts.articlesWithGerman;
    if (parsed.article) {
        m_builder.add(*parsed.article, name);
    } else if (!parsed.error.isEmpty()) {
        ++m_counts.brokenArticles;
        m_broken.append(name + QStringLiteral(": ") + parsed.error);
    }
}

void RevoConverter::addArticle(const QString &name, const QByteArray &xml)
{
    collect(name, parse(m_parser, xml));
}

void RevoConverter::addFolder(const QString &folder)
{
    const QDir directory(folder);
    if (!directory.exists())
        throw error(QStringLiteral("no folder %1").arg(folder));
    // Sorted by name, not by the file system's order, so that every machine
    // merges the entries of one headword in the same order.
    QStringList names = directory.entryList({QStringLiteral("*.xml")}, QDir::Files);
    names.sort(Qt::CaseSensitive);

    // The workers take the files in turn; the results are collected in name
    // order afterwards, so the output does not depend on the threads.
    std::vector<ParsedArticle> results(static_cast<std::size_t>(names.size()));
    std::atomic<qsizetype> next = 0;
    std::atomic<bool> failed = false;
    QString failure;
    std::mutex failureMutex;
    const auto work = [&] {
        ArticleParser parser(m_entities);
        for (qsizetype i = next++; i < names.size() && !failed; i = next++) {
            QFile file(directory.filePath(names.at(i)));
            if (!file.open(QIODevice::ReadOnly)) {
                const std::lock_guard lock(failureMutex);
                failure = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
                failed = true;
                return;
            }
            results[static_cast<std::size_t>(i)] = parse(parser, file.readAll());
        }
    };
    const unsigned threadCount = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < threadCount; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread &thread : threads)
        thread.join();
    if (failed)
        throw error(failure);
    for (qsizetype i = 0; i < names.size(); ++i)
        collect(names.at(i), std::move(results[static_cast<std::size_t>(i)]));
}

void RevoConverter::addSupplementFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    m_builder.addSupplement(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

SkipTally RevoConverter::skipped() const
{
    SkipTally tally = m_builder.skipped();
    tally.add(QStringLiteral("article that is not well-formed XML"), m_counts.brokenArticles);
    return tally;
}

void RevoConverter::writeLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    for (const QString &line : lines)
        file.write(line.toUtf8().append('\n'));
    if (!file.commit())
        throw error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace lumarko::revo
