// The browse layer driven by arbitrary input: key presses with any modifiers,
// typed and pasted texts, timer ticks and focus changes, over small lists of
// every awkward size, empty and missing ones included. After every step each
// cursor lies in its list (0 for an empty list), the views show the lines at
// the cursors, and nothing is raised.
#include "fuzzcheck.h"

#include <fakewindow.h>

#include <lookup/browser.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/entrytext.h>
#include <lookup/keys.h>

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

// The keys the commands look at, and some they must leave alone.
constexpr std::array<std::uint16_t, 16> kKeys{
    Key::PageDown, Key::PageUp, Key::Home, Key::End, Key::Escape, Key::C, Key::X, Key::V,
    Key::F1, Key::F2, 0x25 /* left */, 0x28 /* down */, 0x0D /* return */, 0x41 /* A */,
    0x2E /* delete */, 0x72 /* F3 */};

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    QString text()
    {
        const std::size_t length = std::min<std::size_t>(byte() % 24, size_ - at_);
        const auto *start = reinterpret_cast<const char *>(data_ + at_);
        at_ += length;
        return QString::fromUtf8(start, static_cast<qsizetype>(length));
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void loadOrFail(Browser &browser, bool deutsch, const std::filesystem::path &path)
{
    try {
        if (deutsch)
            browser.LoadDeutschWords(path);
        else
            browser.LoadEsperantoWords(path);
    } catch (const DictionaryError &) {
        // Only the missing file fails; its list stays empty.
        FUZZ_CHECK(path.filename() == "missing.txt");
    }
}

QString shownAt(const WordList &list, std::int32_t count, std::int32_t pos)
{
    return count > 0 ? QString::fromStdString(formatEntry(list.lineAt(pos))) : QString();
}

void checkCursor(const WordList &list, std::int32_t count, std::int32_t pos)
{
    FUZZ_CHECK(count == list.count());
    if (count == 0)
        FUZZ_CHECK(pos == 0);
    else
        FUZZ_CHECK(pos >= 0 && pos < count);
}

void checkState(const Browser &browser, const FakeWindow &window)
{
    checkCursor(browser.EsperantoWords(), browser.EsperantoCount(), browser.EsperantoPos());
    checkCursor(browser.DeutschWords(), browser.DeutschCount(), browser.DeutschPos());
    // Every move of a cursor refreshes, so the views always show the cursors' lines.
    FUZZ_CHECK(window.upper() == shownAt(browser.EsperantoWords(), browser.EsperantoCount(),
                                         browser.EsperantoPos()));
    FUZZ_CHECK(window.lower() == shownAt(browser.DeutschWords(), browser.DeutschCount(),
                                         browser.DeutschPos()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const auto &paths = fixtures().paths;
    const std::uint8_t lists = input.byte();
    const std::uint8_t setup = input.byte();

    FakeWindow window;
    Browser browser(window, (setup & 1) != 0 ? rootCollation() : germanCollation());
    loadOrFail(browser, true, paths[(lists & 0x0F) % paths.size()]);
    loadOrFail(browser, false, paths[(lists >> 4) % paths.size()]);
    browser.ShowWords();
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
                browser.Search();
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
            const std::uint8_t pick = input.byte();
            std::uint16_t key = pick < 0xF0 ? kKeys[pick % kKeys.size()]
                                            : static_cast<std::uint16_t>(input.byte() << 8 | input.byte());
            const std::uint16_t pressed = key;
            ShiftState shift;
            shift.setFlag(Modifier::Shift, (op & 0x08) != 0);
            shift.setFlag(Modifier::Alt, (op & 0x10) != 0);
            shift.setFlag(Modifier::Ctrl, (op & 0x20) != 0);
            browser.FormKeyDown(key, shift);
            FUZZ_CHECK(key == pressed || key == Key::None);
            if (key == Key::None && pressed == Key::F1)
                FUZZ_CHECK(window.clipboard == window.upper());
            if (key == Key::None && pressed == Key::F2)
                FUZZ_CHECK(window.clipboard == window.lower());
            break;
        }
        }
        checkState(browser, window);
    }
    return 0;
}
