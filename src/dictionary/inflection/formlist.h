#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// Base forms collected in the order they are to be tried: each form once, in
// its first place, and never the word they are forms of.
class FormList
{
public:
    explicit FormList(std::string_view word) : m_word(word) {}

    void add(std::string form)
    {
        if (!form.empty() && form != m_word && std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end())
            m_forms.push_back(std::move(form));
    }

    const std::vector<std::string> &forms() const { return m_forms; }
    std::vector<std::string> take() { return std::move(m_forms); }

private:
    std::string_view m_word;
    std::vector<std::string> m_forms;
};

} // namespace lumarko
