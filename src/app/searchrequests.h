#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace lumarko {

// The requests that other starts hand to the running window. Those that come
// before the window is there (the lists still loading, an error dialog open)
// wait, and are carried out in the order they came once it is.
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
        // Called once the request is carried out (a caller waits for its answer).
        std::function<void()> carriedOut;
    };

    bool serving() const { return m_serving; }
    void request(Request request);

private:
    void carryOut(const Request &request);

    bool m_serving = false;
    std::vector<Request> m_waiting;
};

} // namespace lumarko
