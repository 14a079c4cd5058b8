#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamEntityResolver>

namespace lumarko::revo {

// The general entities of ReVo's DTD files (&ccirc;, &ubreve;, &FE; ...).
// QXmlStreamReader reads no external DTD, so it asks this resolver for every
// entity an article uses; an entity no file declares stays unresolved and
// reaches the reader as an entity reference.
class DtdEntities : public QXmlStreamEntityResolver
{
public:
    // Reads the <!ENTITY name "value"> declarations of the files, in order (the
    // first declaration of a name counts, as in XML). Throws std::runtime_error
    // when a file cannot be read or a value refers to an entity none declares.
    static DtdEntities fromFiles(const QStringList &paths);
    // The same for declarations given as text.
    static DtdEntities fromDeclarations(const QString &declarations);

    // The replacement text with character and entity references resolved;
    // a null string when the name is not declared.
    QString value(const QString &name) const;
    qsizetype size() const { return m_values.size(); }

    QString resolveUndeclaredEntity(const QString &name) override;

private:
    void addDeclarations(const QString &declarations);
    void resolveAll();

    QHash<QString, QString> m_values;
};

} // namespace lumarko::revo
