#include <app/searchrequests.h>

#include <QScopedValueRollback>

#include <utility>

namespace lumarko {

void SearchRequests::serve()
{
    m_serving = true;
    carryOutWaiting();
}

void SearchRequests::request(Request request)
{
    m_waiting.push_back(std::move(request));
    if (m_serving)
        carryOutWaiting();
}

void SearchRequests::carryOutWaiting()
{
    // A handler that opens a dialog lets the next request in through the
    // dialog's event loop: it joins the queue, and this loop takes it in turn.
    if (m_carryingOut)
        return;
    const QScopedValueRollback carrying(m_carryingOut, true);
    while (!m_waiting.empty()) {
        const Request next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (next.search)
            emit searchRequested(next.text, next.activationToken);
        else
            emit activationRequested(next.activationToken);
    }
}

} // namespace lumarko
