/*
 * Sums translations over a sense tree, keeps the tally of skipped input and formats suspect text
 * for the report.
 */
#include "article.h"

namespace lumarko::revo {

int SenseNode::translationCount() const
{
    qsizetype count = translations.size();
    for (const SenseNode &child : children)
        count += child.translationCount();
    return static_cast<int>(count);
}

void SkipTally::add(const QString &reason, int count)
{
    // Without this test, operator[] would create an entry with the count 0.
    if (count > 0)
        m_counts[reason] += count;
}

void SkipTally::add(const SkipTally &other)
{
    for (const auto &[reason, count] : other.m_counts)
        add(reason, count);
}

int SkipTally::total() const
{
    int sum = 0;
    for (const auto &entry : m_counts)
        sum += entry.second;
    return sum;
}

QString SuspectText::toString() const
{
    // Passing both strings to one arg() call keeps a "%1" inside them from being replaced.
    return QStringLiteral("%1:%2: %3: %4").arg(article).arg(line).arg(reason, text);
}

} // namespace lumarko::revo
