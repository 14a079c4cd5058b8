#pragma once

#include <QObject>
#include <QString>

#include <deque>

namespace lumarko {

// The requests that other starts hand to the running window, carried out one
// after the other in the order they came. Those that come before the window
// is there (the lists still loading, an error dialog open) wait for it; so
// does one that comes while another is being carried out, even when that one
// opens a dialog whose event loop takes the next request in.
class SearchRequests : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The window is there: requests that waited are carried out now, and
    // every later one as it comes.
    void serve();

signals:
    // Put the text in the search box, search at once and raise the window.
    void searchRequested(const QString &text, const QString &activationToken);
    // Only raise the window; the token may be empty.
    void activationRequested(const QString &activationToken);

protected:
    struct Request
    {
        bool search = false;
        QString text;
        QString activationToken;
    };

    void request(Request request);

private:
    void carryOutWaiting();

    bool m_serving = false;
    bool m_carryingOut = false;
    std::deque<Request> m_waiting;
};

} // namespace lumarko
