#pragma once

#include <QString>

class QDBusConnection;

namespace lumarko {

// The session bus if there is one to reach without starting one: a bus that
// would have to be launched for us would leave files behind.
bool sessionBusAvailable();

// Hands a start over to a Lumarko that already owns the name on bus: its words
// when there are any, else only the wish to see the window. The launcher's
// activation token travels along. True when the running one took it.
bool handOver(QDBusConnection &bus, bool hasWords, const QString &searchText);

} // namespace lumarko
