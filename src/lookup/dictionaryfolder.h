#pragma once

#include <lookup/language.h>

#include <dictionary/wordlist.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

namespace lumarko {

class Collation;

// A folder's two dictionary files and the one rule for loading them:
// deutsch.txt first, then esperanto.txt, each file read and closed before the
// next one is opened, and a list that fails reported on its own while the
// other still loads. The background loader, from which the window takes its
// lists, and the console lookup both load through it.
class DictionaryFolder
{
public:
    // Reads one list from its file.
    using ReadList = std::function<void(Language language, const std::filesystem::path &file)>;
    // Receives each list that loaded, ordered, in loading order.
    using ListLoaded = std::function<void(Language language, WordList list)>;
    // Receives the error of a list that failed, in its place in the order. It
    // runs inside the handler, so std::current_exception() is that error.
    using ListFailed = std::function<void(Language language, const std::exception &error)>;

    explicit DictionaryFolder(std::filesystem::path folder);

    // Runs read for each list in turn; what it throws goes to failed.
    void forEachList(const ReadList &read, const ListFailed &failed) const;
    // Each list read and ordered by a collator of its own, cloned from
    // collation: a list that loaded may be searched on another thread while
    // the next one is ordered.
    void load(const std::shared_ptr<const Collation> &collation, const ListLoaded &loaded,
              const ListFailed &failed) const;

private:
    std::filesystem::path m_folder;
};

} // namespace lumarko
