// lumarko-revo: converts Reta Vortaro's articles into deutsch.txt and
// esperanto.txt.
#include "revoconverter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

using lumarko::revo::DtdEntities;
using lumarko::revo::RevoConverter;

namespace {

const char *const description = R"text(Converts Reta Vortaro's XML articles into Lumarko's word lists.

ARTICLES is the folder of the articles (revo/*.xml), or a checkout of
revuloj/revo-fonto that holds it. The entities the articles use are read from
vokosgn.dtd, vokomll.dtd and vokourl.dtd in the folder --dtd names (the dtd/
folder of revuloj/voko-grundo); without it, from ARTICLES/../dtd. Writes
deutsch.txt (German headwords) and esperanto.txt (Esperanto headwords) into
OUTPUT, and reports what it read, wrote and left out, and the source text
that looks wrong (article and line), which it converts as it stands.
--supplement names a file of the project's own German translations, main
senses of words that ReVo lacks, merged into deutsch.txt.)text";

// The articles name their DTD as ../dtd/vokoxml.dtd; these three of its
// files declare the entities.
const QStringList entityFiles{QStringLiteral("vokosgn.dtd"), QStringLiteral("vokomll.dtd"),
                              QStringLiteral("vokourl.dtd")};

} // namespace

// Exits with 0 once both lists are written and reported, 1 when an exception ends the run, and 2
// when the number of arguments is wrong. Articles that are not well-formed and suspect source text
// are only reported; the result is still 0.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumarko-revo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    // Has no default value here because the fallback depends on ARTICLES, which is known only
    // after parsing.
    const QCommandLineOption dtdOption(QStringLiteral("dtd"), QStringLiteral("The folder of ReVo's DTD files."),
                                       QStringLiteral("folder"));
    parser.addOption(dtdOption);
    const QCommandLineOption supplementOption(
        QStringLiteral("supplement"), QStringLiteral("A file of German translations of the project's own."),
        QStringLiteral("file"));
    parser.addOption(supplementOption);
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("ARTICLES"), QStringLiteral("The folder of the articles."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The folder for the two word lists."));
    // Ends the program itself for --help, an unknown option or an option without its value. It
    // does not check how many positional arguments there are, hence the test below.
    parser.process(application);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        err << "lumarko-revo: give the folder of the articles and the output folder\n\n" << parser.helpText();
        return 2;
    }

    QString articles = arguments.at(0);
    // Must come before the DTD default is derived: given "x" with a folder x/revo, the articles
    // are in x/revo and the default DTD folder is x/revo/../dtd, that is x/dtd. Giving "x/revo"
    // directly leads to the same two folders.
    if (QFileInfo(articles + QStringLiteral("/revo")).isDir())
        articles += QStringLiteral("/revo");
    const QString dtd = parser.isSet(dtdOption) ? parser.value(dtdOption) : articles + QStringLiteral("/../dtd");
    const QDir output(arguments.at(1));
    try {
        QElapsedTimer timer;
        timer.start();
        QStringList dtdPaths;
        // The order of the names counts: where two files declare the same entity, the earlier file
        // wins.
        for (const QString &name : entityFiles)
            dtdPaths.append(QDir(dtd).filePath(name));
        // The entities have to be complete first, since the converter hands them to every article
        // parser it makes.
        RevoConverter converter(DtdEntities::fromFiles(dtdPaths));
        // An article that fails to parse is counted and passed over, but a missing folder or an
        // unreadable file throws and ends the run.
        converter.addFolder(articles);
        if (parser.isSet(supplementOption))
            converter.addSupplementFile(parser.value(supplementOption));
        // Both lists are built in memory before either file is opened, so a failure while
        // converting leaves earlier output untouched.
        const QStringList german = converter.germanLines();
        const QStringList esperanto = converter.esperantoLines();
        // The output folder is not created; a mistyped path ends the run here.
        if (!output.exists())
            throw std::runtime_error(("no folder " + output.path()).toStdString());
        RevoConverter::writeLines(output.filePath(QStringLiteral("deutsch.txt")), german);
        // Each file is replaced only when its own writing succeeds, but not both together: if this
        // one fails, deutsch.txt is already new.
        RevoConverter::writeLines(output.filePath(QStringLiteral("esperanto.txt")), esperanto);

        const RevoConverter::Counts &counts = converter.counts();
        // "With German" is counted from the raw text before parsing, so one broken article can
        // appear in all three numbers.
        out << "articles: " << counts.articles << " read, " << counts.articlesWithGerman << " with German, "
            << counts.brokenArticles << " not well-formed\n";
        for (const QString &broken : converter.brokenArticles())
            out << "  not well-formed: " << broken << '\n';
        // The pair counts belong to the lines built last, so they are read only after
        // germanLines() and esperantoLines().
        out << "deutsch.txt: " << german.size() << " entries, " << converter.germanPairs() << " translations\n";
        out << "esperanto.txt: " << esperanto.size() << " entries, " << converter.esperantoPairs()
            << " translations\n";
        if (parser.isSet(supplementOption)) {
            const QStringList given = converter.supplementInReVo();
            out << "supplement: " << converter.supplementTranslations() << " translations added, " << given.size()
                << " that ReVo gives itself\n";
            for (const QString &pair : given)
                out << "  given by ReVo: " << pair << '\n';
        }
        const auto folded = converter.folded();
        out << "folded into their base word: " << folded.size() << '\n';
        for (const auto &[headword, base] : folded)
            out << "  " << headword << " -> " << base << '\n';
        // Includes the articles that are not well-formed, which the first line of the report
        // counts too.
        const auto skipped = converter.skipped();
        out << "left out: " << skipped.total() << '\n';
        // The field width applies to every item written until it is changed, so it goes back to 0
        // before the reason: 42 is padded to six characters, the text is not.
        for (const auto &[reason, count] : skipped.counts())
            out << "  " << qSetFieldWidth(6) << Qt::right << count << qSetFieldWidth(0) << "  " << reason << '\n';
        // Written as they stand, listed so that they can be mended in ReVo.
        const auto suspects = converter.suspects();
        out << "suspect source text: " << suspects.size() << '\n';
        for (const auto &suspect : suspects)
            out << "  " << suspect.toString() << '\n';
        // Milliseconds to seconds with one decimal: 12345 gives 12.3. The time covers reading the
        // entities through to the report.
        out << "time: " << QString::number(double(timer.elapsed()) / 1000.0, 'f', 1) << " s\n";
    } catch (const std::exception &failure) {
        err << "lumarko-revo: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
