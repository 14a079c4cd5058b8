// The browse layer driven by arbitrary input: key presses with any modifiers,
// typed and pasted texts, timer ticks and focus changes, over small lists of
// every awkward size, empty and missing ones included. After every step each
// cursor lies in its list (0 for an empty list), the views show the lines at
// the cursors, and nothing is raised.
#include "fuzzcheck.h"

#include <fakewindow.h>

#include <lookup/browsestate.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/entrytext.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <string>
#include <string_view>
#include <vector>

using namespace lumarko;
using namespace lumarko::fuzz;
using namespace std::string_view_literals;

namespace {

// The byte contents of the fixture files; the last name is never written.
const std::vector<QByteArray> &fixtureContents()
{
    static const std::vector<QByteArray> contents = [] {
        std::vector<QByteArray> files;
        files.emplace_back();                                   // empty file
        files.emplace_back("\n\n");                             // only empty lines
        files.emplace_back("Hund ;hundo\n");                    // one line
        files.emplace_back("apfel ;pomo\r\nBaum ;arbo\r\n");    // two lines
        QByteArray six;
        for (int i = 0; i < 6; ++i)
            six += "w" + QByteArray::number(i) + " ;e" + QByteArray::number(i) + "\n";
        files.push_back(six);
        files.push_back(six + "w6 ;e6");                        // seven, no final break
        QByteArray ten;
        for (int i = 0; i < 10; ++i)
            ten += "w" + QByteArray::number(i) + " ;e" + QByteArray::number(i) + "\r";
        files.push_back(ten);
        // Duplicates, case variants, tildes, umlauts, broken bytes, empty lines.
        files.emplace_back("~o ;Endung\n*o ;Stern\nÄpfel ;pomoj\napfel ;pomo\nApfel ;Pomo\n\n"
                           "Straße ;strato\nstrasse ;strato\nĉu ;ob\ncxu ;ob\n\xFF\xFE ;rompita\n"
                           "x\n ;\n ;y\nHaus ;~o\nhaus ;~o\nz\xC3 ;\nŭ ;u\n");
        // The same in UTF-16 with its mark, and an unpaired surrogate.
        constexpr std::string_view utf16 = "\xFF\xFE" "B\0a\0u\0m\0 \0;\0a\0r\0b\0o\0\n\0" "\x00\xD8" "\n\0a\0"sv;
        files.emplace_back(utf16.data(), static_cast<qsizetype>(utf16.size()));
        // Words of both languages that longer texts are built of, so that the
        // analyses of compounds and of roots and affixes run.
        files.emplace_back("Bahnhof ;stacidomo\nHaus ;domo\nHaustür ;domopordo\nKind ;infano\nSchlüssel ;ŝlosilo\n"
                           "Tür ;pordo\nUhr ;horloĝo\nfahren ;veturi\nRad ;rado\n-ej- ;-ei\n-estr- ;-leiter\n"
                           "akvo ;Wasser\nbotelo ;Flasche\nestro ;Leiter\nlegi ;lesen\nlerni ;lernen\nmonto ;Berg\n"
                           "re- ;wieder-\nweg ;for; Weg: vojo\n");
        return files;
    }();
    return contents;
}

struct Fixtures
{
    QTemporaryDir folder;
    std::vector<std::filesystem::path> paths;

    Fixtures()
    {
        FUZZ_CHECK(folder.isValid());
        const auto &contents = fixtureContents();
        for (std::size_t i = 0; i < contents.size(); ++i) {
            const QString name = folder.filePath(QStringLiteral("list%1.txt").arg(i));
            QFile file(name);
            FUZZ_CHECK(file.open(QIODevice::WriteOnly));
            FUZZ_CHECK(file.write(contents[i]) == contents[i].size());
            paths.emplace_back(name.toStdString());
        }
        paths.emplace_back(folder.filePath(QStringLiteral("missing.txt")).toStdString());
    }
};

const Fixtures &fixtures()
{
    static const Fixtures instance;
    return instance;
}

// Every key the commands tell apart, the letter A standing for all the rest.
constexpr std::array<Qt::Key, 11> commandKeys{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,
                                              Qt::Key_Escape,   Qt::Key_C,      Qt::Key_X,    Qt::Key_V,
                                              Qt::Key_F1,       Qt::Key_F2,     Qt::Key_A};

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QString text()
    {
        // Mostly short, as typed; now and then long, as pasted.
        const std::uint8_t wanted = byte();
        const std::size_t length = std::min<std::size_t>(wanted < 224 ? wanted % 24 : (wanted - 223u) * 64u, m_size - m_at);
        const auto *start = reinterpret_cast<const char *>(m_data + m_at);
        m_at += length;
        return QString::fromUtf8(start, static_cast<qsizetype>(length));
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void loadOrFail(BrowseState &browser, bool german, const std::filesystem::path &path,
                const std::shared_ptr<const Collation> &collation)
{
    WordList list;
    try {
        list = WordList::fromFile(path, collation);
    } catch (const DictionaryError &) {
        // Only the missing file fails; its list stays empty.
        FUZZ_CHECK(path.filename() == "missing.txt");
        return;
    }
    browser.setList(german ? Language::German : Language::Esperanto, std::move(list));
}

// A view shows its cursor's line, in the spelling looked up where the line
// holds two; or, after a search for a word built of parts, their entries
// under a heading, the cursor where the word would stand.
void checkView(const ListCursor &side, const QString &view)
{
    const ViewEntries shown = side.shownEntries();
    FUZZ_CHECK(view == shown.text());
    if (side.count() == 0) {
        FUZZ_CHECK(view.isEmpty());
        return;
    }
    if (!shown.heading.isEmpty())
        return;
    FUZZ_CHECK(!shown.entries.isEmpty());
    const std::string_view line = side.list().lineAt(side.position());
    const QString &first = shown.entries.front();
    bool spelt = first == QString::fromStdString(formatEntry(line));
    for (const std::string_view spelling : spellingsOf(line))
        spelt = spelt || first == QString::fromStdString(formatEntryAs(line, spelling));
    FUZZ_CHECK(spelt);
}

void checkCursor(const ListCursor &side)
{
    FUZZ_CHECK(side.count() == side.list().count());
    if (side.count() == 0)
        FUZZ_CHECK(side.position() == 0);
    else
        FUZZ_CHECK(side.position() >= 0 && side.position() < side.count());
}

void checkState(const BrowseState &browser, const FakeWindow &window)
{
    checkCursor(browser.esperanto());
    checkCursor(browser.german());
    // Every move of a cursor refreshes, so the views always show what the cursors hold.
    checkView(browser.esperanto(), window.upper());
    checkView(browser.german(), window.lower());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const auto &paths = fixtures().paths;
    const std::uint8_t lists = input.byte();
    const std::uint8_t setup = input.byte();

    FakeWindow window;
    const auto &collation = (setup & 1) != 0 ? rootCollation() : germanCollation();
    BrowseState browser(window);
    loadOrFail(browser, true, paths[(lists & 0x0F) % paths.size()], collation);
    loadOrFail(browser, false, paths[(lists >> 4) % paths.size()], collation);
    browser.showEntries();
    checkState(browser, window);

    // The delayed search runs only after a change of the search text.
    int searchedChanges = window.changeEvents;
    while (!input.atEnd()) {
        const std::uint8_t op = input.byte();
        switch (op & 7) {
        case 4:
            window.setSearchText(input.text());
            break;
        case 5:
            if (window.changeEvents != searchedChanges) {
                searchedChanges = window.changeEvents;
                browser.search(window.searchText());
            }
            break;
        case 6:
            window.focus = static_cast<FakeWindow::Focus>(input.byte() % 3);
            break;
        case 7:
            if (input.byte() % 2 == 0)
                window.clipboard = input.text();
            else
                window.clipboard.reset();
            break;
        default: {
            const Qt::Key key = commandKeys[input.byte() % commandKeys.size()];
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ShiftModifier, (op & 0x08) != 0);
            modifiers.setFlag(Qt::AltModifier, (op & 0x10) != 0);
            modifiers.setFlag(Qt::ControlModifier, (op & 0x20) != 0);
            modifiers.setFlag(Qt::MetaModifier, (op & 0x40) != 0);
            const bool named = BrowseState::hasCommand(key, modifiers);
            const bool consumed = browser.handleKey(key, modifiers);
            // The window waits for the lists for exactly the keys a command consumes.
            FUZZ_CHECK(named == consumed);
            // Page keys, Escape, F1 and F2 act with any modifiers; A never acts.
            if (key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Escape || key == Qt::Key_F1 ||
                key == Qt::Key_F2)
                FUZZ_CHECK(consumed);
            if (key == Qt::Key_A)
                FUZZ_CHECK(!consumed);
            if (key == Qt::Key_F1)
                FUZZ_CHECK(window.clipboard == window.upper());
            if (key == Qt::Key_F2)
                FUZZ_CHECK(window.clipboard == window.lower());
            break;
        }
        }
        checkState(browser, window);
    }
    return 0;
}
