#pragma once

#include <lookup/keys.h>

#include <dictionary/wordlist.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace lumarko {

class Collation;
class WindowControls;

// What the user is looking at: one cursor into each word list, moved together
// by the search and the key commands, and the refresh of both views from them.
// The upper view MemoDeut shows EsperantoWords, the lower MemoEspa DeutschWords.
class Browser
{
public:
    explicit Browser(WindowControls &window);
    Browser(WindowControls &window, std::shared_ptr<const Collation> collation);

    // Each loads, orders and counts one list. On failure the list stays empty
    // and the error propagates; an empty list then shows an empty view and
    // every command leaves its cursor at 0.
    void LoadDeutschWords(const std::filesystem::path &path);
    void LoadEsperantoWords(const std::filesystem::path &path);
    // The same for lists loaded and ordered elsewhere (see ListLoader); a
    // list that is not ordered yet is ordered here.
    void SetDeutschWords(WordList list);
    void SetEsperantoWords(WordList list);

    void ShowWords();
    // The body of the search timer: place both cursors from the search text.
    void Search();
    // Carries out the key command for key and sets key to 0 when it consumed it.
    void FormKeyDown(std::uint16_t &key, ShiftState shift);

    const WordList &DeutschWords() const { return deutschWords_; }
    const WordList &EsperantoWords() const { return esperantoWords_; }
    std::int32_t DeutschCount() const { return deutschCount_; }
    std::int32_t EsperantoCount() const { return esperantoCount_; }
    std::int32_t DeutschPos() const { return deutschPos_; }
    std::int32_t EsperantoPos() const { return esperantoPos_; }

private:
    WindowControls &window_;
    std::shared_ptr<const Collation> collation_;
    WordList deutschWords_;
    WordList esperantoWords_;
    std::int32_t deutschCount_ = 0;
    std::int32_t esperantoCount_ = 0;
    std::int32_t deutschPos_ = 0;
    std::int32_t esperantoPos_ = 0;
};

} // namespace lumarko
