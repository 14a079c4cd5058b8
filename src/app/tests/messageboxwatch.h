#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace lumarko {

// Calls action once with the message box that is the active modal widget, as
// soon as there is one. A message box blocks in its own event loop, so the
// test acts on it from a timer that this loop runs.
inline void whenMessageBoxOpens(std::function<void(QMessageBox &)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        action(*box);
    });
    poll->start();
}

} // namespace lumarko
