#pragma once

#include <dictionary/wordlist.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

namespace lumarko {

class Collation;

// The two word lists the program browses.
enum class Language { German, Esperanto };

// A folder's two dictionary files and the one rule for loading them:
// deutsch.txt first, then esperanto.txt, each file read and closed before the
// next one is opened, and a list that fails reported on its own while the
// other still loads. The window, the console lookup and the background loader
// all load through it.
class DictionaryFolder
{
public:
    // Receives each list that loaded, ordered, in loading order.
    using ListLoaded = std::function<void(Language language, WordList list)>;
    // Receives the error of a list that failed, in its place in the order. It
    // runs inside the handler, so std::current_exception() is that error.
    using ListFailed = std::function<void(Language language, const std::exception &error)>;

    // Whether each list is ordered before the next file is opened, or handed
    // over as read, for the receiver to order later (WordList::sortLater) or
    // to search without ordering (WordList::searchWithoutSorting).
    enum class Order { BeforeNextFile, ByReceiver };

    DictionaryFolder(std::filesystem::path folder, std::shared_ptr<const Collation> collation);

    void load(const ListLoaded &loaded, const ListFailed &failed, Order order = Order::BeforeNextFile) const;

private:
    std::filesystem::path fileOf(Language language) const;

    std::filesystem::path m_folder;
    std::shared_ptr<const Collation> m_collation;
};

} // namespace lumarko
