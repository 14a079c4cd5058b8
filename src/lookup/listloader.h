#pragma once

#include <dictionary/wordlist.h>

#include <filesystem>
#include <future>
#include <memory>
#include <thread>

namespace lumarko {

class Collation;

// A list read from path and ordered, ready for find().
WordList loadOrderedList(const std::filesystem::path &path, std::shared_ptr<const Collation> collation);

// Loads deutsch.txt and then esperanto.txt from a folder (load and order)
// on a worker thread from the moment it is made, so that the toolkit can start
// up meanwhile. Each list is complete before the next file is opened, as when
// the window loads them itself.
class ListLoader
{
public:
    ListLoader(const std::filesystem::path &folder, std::shared_ptr<const Collation> collation);
    ~ListLoader();
    ListLoader(const ListLoader &) = delete;
    ListLoader &operator=(const ListLoader &) = delete;

    // Wait for the list; a failed load rethrows its error here. Each once.
    WordList takeGermanList();
    WordList takeEsperantoList();

private:
    std::promise<WordList> m_german;
    std::promise<WordList> m_esperanto;
    std::future<WordList> m_germanResult;
    std::future<WordList> m_esperantoResult;
    std::thread m_worker;
};

} // namespace lumarko
