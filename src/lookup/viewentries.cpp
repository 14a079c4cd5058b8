/*
 * Joins a view's heading and entries into one string, with line breaks or bars between; an empty
 * heading adds no blank line.
 */
#include <lookup/viewentries.h>

namespace lumarko {

namespace {

QStringList allLines(const ViewEntries &shown)
{
    QStringList lines = shown.entries;
    if (!shown.heading.isEmpty())
        lines.prepend(shown.heading);
    return lines;
}

} // namespace

QString ViewEntries::text() const
{
    return allLines(*this).join(QLatin1Char('\n'));
}

QString ViewEntries::line() const
{
    return allLines(*this).join(QStringLiteral(" | "));
}

} // namespace lumarko
