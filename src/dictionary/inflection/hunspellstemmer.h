#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The stems that a Hunspell dictionary gives for a word. The dictionary is
// the first name.aff with its name.dic found, trying every name in each folder
// in turn. Reading it takes tens of milliseconds, so it can be begun on a
// worker thread ahead of need; a search that needs it waits for it, so that
// its results never depend on timing. No dictionary, one that cannot be read,
// one not in UTF-8, or a build without Hunspell: no stems, and no error.
class HunspellStemmer
{
public:
    HunspellStemmer(std::vector<std::filesystem::path> folders, std::vector<std::string> names);
    ~HunspellStemmer();
    HunspellStemmer(const HunspellStemmer &) = delete;
    HunspellStemmer &operator=(const HunspellStemmer &) = delete;

    // Begins reading the dictionary on a worker thread; later calls do nothing.
    // Where no thread can be started, the first stems() reads it instead.
    void startLoading();
    // The dictionary's stems of word, in its order. The first call waits for
    // the dictionary, or reads it when startLoading() was never called.
    std::vector<std::string> stems(std::string_view word);

    // False in a build without the Hunspell library.
    static bool isBuiltIn();

    class Dictionary;

private:
    Dictionary *dictionary();

    std::vector<std::filesystem::path> m_folders;
    std::vector<std::string> m_names;
    std::future<std::unique_ptr<Dictionary>> m_loading;
    std::unique_ptr<Dictionary> m_dictionary;
    bool m_loaded = false;
};

// Where Hunspell dictionaries are looked for: the program's own folder (none
// when empty), then the folders where systems keep them.
std::vector<std::filesystem::path> hunspellFolders(const std::filesystem::path &programFolder);

} // namespace lumarko
