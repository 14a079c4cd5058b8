#pragma once

#include <QApplication>

namespace lumarko {

// The application object. Every event passes through notify(), so it is the
// one place where an exception escaping a handler is caught and shown in the
// error dialog: no exception may unwind through Qt's event loop.
class LumarkoApplication : public QApplication
{
public:
    LumarkoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace lumarko
