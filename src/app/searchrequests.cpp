#include <app/searchrequests.h>

#include <utility>

namespace lumarko {

void SearchRequests::serve()
{
    m_serving = true;
    // A handler may lead to more requests: each waiting one is taken off first.
    while (!m_waiting.empty()) {
        Request next = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        carryOut(next);
    }
}

void SearchRequests::request(Request request)
{
    if (m_serving)
        carryOut(request);
    else
        m_waiting.push_back(std::move(request));
}

void SearchRequests::carryOut(const Request &request)
{
    if (request.search)
        emit searchRequested(request.text, request.activationToken);
    else
        emit activationRequested(request.activationToken);
    if (request.carriedOut)
        request.carriedOut();
}

} // namespace lumarko
