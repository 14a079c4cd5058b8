#pragma once

#include <QString>

namespace lumarko {

// What a start hands to the window that runs for this user: its words, if it
// has any (else only the wish to see the window), and the launcher's token.
struct HandOverRequest
{
    bool hasWords = false;
    QString text;
    QString activationToken;
};

struct HandOverResult
{
    enum class Outcome {
        // The running window has the words; this start ends with exit code 0.
        HandedOver,
        // The running window gave no sign of life within the limit; nothing
        // was sent to it, so it will not act on these words later either.
        NoAnswer,
        // The running window ended meanwhile and this start, next in line,
        // holds the claim now: it becomes the window.
        NameAcquired,
    };
    Outcome outcome = Outcome::NoAnswer;
    // The owner that did not answer, for the message: its process id, 0 if
    // the system did not say.
    unsigned ownerProcessId = 0;
};

} // namespace lumarko
