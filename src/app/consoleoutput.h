#pragma once

#include <string_view>

namespace lumarko {

enum class StandardStream { Output, Error };

// Call first: a standard stream that was closed at start gets a stand-in that
// refuses to be written, so that the next file the program opens cannot take
// its number and receive its text; writing to it fails as it should.
// Does nothing on Windows.
void guardStandardStreams();

// A Windows program of the GUI subsystem starts without console handles, so
// that what it prints would go nowhere: this attaches it to the console of the
// process that started it, where there is one, for the streams that are not
// redirected to a file or a pipe. Does nothing elsewhere.
void attachParentConsole();

// False when text written to the stream could reach no one: on Windows a
// program started without a console or a redirection; elsewhere a closed stream.
bool standardStreamLeadsSomewhere(StandardStream stream);

// Writes all of text (UTF-8) to standard output or standard error: as UTF-8
// bytes to a file or a pipe, and on Windows as Unicode characters to a
// console, which would otherwise show the bytes in its own code page. Throws
// std::runtime_error with the system's reason when the text cannot be written
// (the stream closed, a full disk); a broken pipe ends the process as usual.
void writeStandardStream(StandardStream stream, std::string_view text);

// A message for standard error that has nowhere else to go: false when it
// could not be written, which the exit code must then tell.
bool tellStandardError(std::string_view text) noexcept;

} // namespace lumarko
