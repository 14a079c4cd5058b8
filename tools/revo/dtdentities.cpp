/*
 * Builds a table of XML entity names and their replacement texts from DTD declarations, and
 * answers an XML reader's questions from it. The two factory functions first collect the values
 * with addDeclarations, then call resolveAll once, which runs expand on each name. Until then
 * m_values holds the values as declared, afterwards the expanded ones. Errors on the way are
 * thrown, so a caller gets a complete table or none.
 */
#include "dtdentities.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace lumarko::revo {

namespace {

std::runtime_error error(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

// expand asks this table before the declared names, so within a value &lt; gives < even where a
// DTD declares lt itself.
const QHash<QString, QString> &predefinedEntities()
{
    static const QHash<QString, QString> entities{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
    };
    return entities;
}

// Replaces the references in a declared value; raw holds the values as declared.
QString expand(const QString &name, const QHash<QString, QString> &raw, QHash<QString, QString> &done,
               QSet<QString> &open)
{
    if (const auto found = done.constFind(name); found != done.constEnd())
        return *found;
    // A name still open is being expanded further up the call chain: with a holding &b; and b
    // holding &a;, the second visit to a stops here instead of recursing without end.
    if (open.contains(name))
        throw error(QStringLiteral("entity &%1; refers to itself").arg(name));
    open.insert(name);
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[^\\s&;]+);"));
    const QString value = raw.value(name);
    QString result;
    qsizetype copied = 0;
    for (auto it = reference.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(value).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        const QString target = match.captured(1);
        if (target.startsWith(u'#')) {
            bool ok = false;
            // &#x109; and &#265; both come out as ĉ; a number too large for uint clears ok and is
            // refused below.
            const uint code = target.startsWith(QLatin1String("#x")) ? target.mid(2).toUInt(&ok, 16)
                                                                      : target.mid(1).toUInt(&ok, 10);
            const char32_t character = code;
            if (!ok || code == 0 || code > 0x10FFFF)
                throw error(QStringLiteral("entity &%1; holds the bad reference &%2;").arg(name, target));
            result += QString::fromUcs4(&character, 1);
        } else if (predefinedEntities().contains(target)) {
            result += predefinedEntities().value(target);
        } else if (raw.contains(target)) {
            // The inserted text is not scanned again, as the loop runs over value and not over
            // result.
            result += expand(target, raw, done, open);
        } else {
            throw error(QStringLiteral("entity &%1; refers to the undeclared &%2;").arg(name, target));
        }
    }
    result += QStringView(value).mid(copied);
    open.remove(name);
    done.insert(name, result);
    return result;
}

} // namespace

DtdEntities DtdEntities::fromFiles(const QStringList &paths)
{
    DtdEntities entities;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        entities.addDeclarations(QString::fromUtf8(file.readAll()));
    }
    // Resolved only after the last file, so a value may refer to an entity that a later file
    // declares.
    entities.resolveAll();
    return entities;
}

DtdEntities DtdEntities::fromDeclarations(const QString &declarations)
{
    DtdEntities entities;
    entities.addDeclarations(declarations);
    entities.resolveAll();
    return entities;
}

void DtdEntities::addDeclarations(const QString &declarations)
{
    // Declarations inside comments are switched off; parameter entities
    // (<!ENTITY % ...>) and external ones (SYSTEM) never reach the text.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // After the name a quote has to follow, which shuts out SYSTEM; a value may hold the other
    // kind of quote but not its own.
    static const QRegularExpression declaration(
        QStringLiteral("<!ENTITY\\s+([^\\s%\"'>]+)\\s+(?:\"([^\"]*)\"|'([^']*)')\\s*>"));
    QString text = declarations;
    text.remove(comment);
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        if (!m_values.contains(name))
            m_values.insert(name, match.hasCaptured(2) ? match.captured(2) : match.captured(3));
    }
}

void DtdEntities::resolveAll()
{
    // The declared values stay unchanged in raw while done grows, so the order in which the hash
    // yields the names does not matter, and m_values is replaced only once every name has
    // resolved.
    const QHash<QString, QString> raw = m_values;
    QHash<QString, QString> done;
    QSet<QString> open;
    for (auto it = raw.constBegin(); it != raw.constEnd(); ++it)
        expand(it.key(), raw, done, open);
    m_values = done;
}

QString DtdEntities::value(const QString &name) const
{
    return m_values.value(name);
}

QString DtdEntities::resolveUndeclaredEntity(const QString &name)
{
    // The reader parses the replacement as markup: the text must come back as
    // the same characters, so markup characters in it are escaped.
    const auto found = m_values.constFind(name);
    // A value A&B goes back as A&amp;B, which the reader turns into A&B again; value() gives it
    // unescaped.
    return found == m_values.constEnd() ? QString() : found->toHtmlEscaped();
}

} // namespace lumarko::revo
