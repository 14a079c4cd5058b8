#include <dictionary/inflection/hunspellstemmer.h>

#ifdef LUMARKO_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include <system_error>
#include <utility>

namespace lumarko {

namespace fs = std::filesystem;

#ifdef LUMARKO_HUNSPELL

class HunspellStemmer::Dictionary
{
public:
    Dictionary(const std::string &affixFile, const std::string &wordFile)
        : m_hunspell(affixFile.c_str(), wordFile.c_str())
    {}

    // The words are passed as they are, in UTF-8: only such dictionaries are kept.
    bool isUtf8() { return m_hunspell.get_dict_encoding() == "UTF-8"; }
    std::vector<std::string> stems(std::string_view word)
    {
        return m_hunspell.stem(std::string(word));
    }

private:
    Hunspell m_hunspell;
};

namespace {

// Hunspell opens files by a narrow name; on Windows it takes UTF-8 after the
// long-path prefix.
std::string nativeName(const fs::path &path)
{
#ifdef _WIN32
    const std::u8string name = (u8"\\\\?\\" + fs::absolute(path).u8string());
    return std::string(name.begin(), name.end());
#else
    return path.string();
#endif
}

bool isFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::unique_ptr<HunspellStemmer::Dictionary> readDictionary(const std::vector<fs::path> &folders,
                                                            const std::vector<std::string> &names)
{
    for (const fs::path &folder : folders) {
        for (const std::string &name : names) {
            const fs::path affixFile = folder / (name + ".aff");
            const fs::path wordFile = folder / (name + ".dic");
            if (!isFile(affixFile) || !isFile(wordFile))
                continue;
            try {
                auto dictionary = std::make_unique<HunspellStemmer::Dictionary>(nativeName(affixFile),
                                                                                nativeName(wordFile));
                if (dictionary->isUtf8())
                    return dictionary;
            } catch (...) {
                // Unreadable: the next one may do.
            }
        }
    }
    return nullptr;
}

} // namespace

bool HunspellStemmer::isBuiltIn()
{
    return true;
}

#else

class HunspellStemmer::Dictionary
{
public:
    std::vector<std::string> stems(std::string_view) { return {}; }
};

namespace {

std::unique_ptr<HunspellStemmer::Dictionary> readDictionary(const std::vector<fs::path> &,
                                                            const std::vector<std::string> &)
{
    return nullptr;
}

} // namespace

bool HunspellStemmer::isBuiltIn()
{
    return false;
}

#endif

HunspellStemmer::HunspellStemmer(std::vector<fs::path> folders, std::vector<std::string> names)
    : m_folders(std::move(folders)), m_names(std::move(names))
{}

// The future of std::async waits for the worker, so the dictionary never
// outlives the object that reads it.
HunspellStemmer::~HunspellStemmer() = default;

void HunspellStemmer::startLoading()
{
    if (m_loaded || m_loading.valid())
        return;
    try {
        m_loading = std::async(std::launch::async, [folders = m_folders, names = m_names] {
            return readDictionary(folders, names);
        });
    } catch (const std::system_error &) {
        // No thread: stems() reads the dictionary when it first needs it.
    }
}

HunspellStemmer::Dictionary *HunspellStemmer::dictionary()
{
    if (!m_loaded) {
        m_loaded = true;
        try {
            m_dictionary = m_loading.valid() ? m_loading.get() : readDictionary(m_folders, m_names);
        } catch (...) {
            // Out of memory while reading, say: fewer German forms, no error.
        }
    }
    return m_dictionary.get();
}

std::vector<std::string> HunspellStemmer::stems(std::string_view word)
{
    // Hunspell takes words of up to 100 letters (400 bytes of UTF-8); longer
    // text is no word.
    constexpr std::size_t longestWord = 400;
    if (word.empty() || word.size() > longestWord)
        return {};
    Dictionary *found = dictionary();
    return found != nullptr ? found->stems(word) : std::vector<std::string>{};
}

std::vector<fs::path> hunspellFolders(const fs::path &programFolder)
{
    std::vector<fs::path> folders;
    if (!programFolder.empty())
        folders.push_back(programFolder);
#if defined(_WIN32)
    // Windows has no shared place for them: beside the program is the one.
#elif defined(__APPLE__)
    for (const char *folder : {"/Library/Spelling", "/opt/homebrew/share/hunspell", "/usr/local/share/hunspell"})
        folders.emplace_back(folder);
#else
    for (const char *folder : {"/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell",
                               "/usr/share/myspell/dicts", "/app/share/hunspell"})
        folders.emplace_back(folder);
#endif
    return folders;
}

} // namespace lumarko
