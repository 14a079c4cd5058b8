#pragma once

#include <dictionary/systemerror.h>

#include <QString>

// The system's own reason for a file that is not there, as the program
// reports it (the tests run in C.UTF-8, so it is the untranslated one).
inline QString missingFileReason()
{
#ifdef Q_OS_WIN
    constexpr unsigned long fileNotFound = 2; // ERROR_FILE_NOT_FOUND
    return QString::fromStdString(lumarko::systemErrorText(fileNotFound));
#else
    return QStringLiteral("No such file or directory");
#endif
}
