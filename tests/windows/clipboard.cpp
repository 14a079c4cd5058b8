// Puts text on the Windows clipboard for the whole-program tests under Wine,
// as another Windows program would. The tests must never hand the program a
// clipboard that an X client owns: Wine's clipboard manager takes such a
// selection into the Windows clipboard a moment later, emptying it first, and
// a copy the program made meanwhile is lost.
//
//   lumarko_test_clipboard set     puts the UTF-8 text of standard input on
//                                  the clipboard and ends
//   lumarko_test_clipboard offer   offers that text to be rendered on request:
//                                  prints "offered" once the clipboard holds
//                                  the offer, and ends with 0 once a program
//                                  has taken the text, with 1 if the clipboard
//                                  was emptied before
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring standardInputText()
{
    _setmode(_fileno(stdin), _O_BINARY);
    std::string bytes;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, read);
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
    return text;
}

// The text as the clipboard takes it: movable global memory, ended by a null.
HANDLE globalText(const std::wstring &text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return nullptr;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    return memory;
}

bool putText(const std::wstring &text)
{
    HANDLE memory = globalText(text);
    if (memory && SetClipboardData(CF_UNICODETEXT, memory))
        return true;
    if (memory)
        GlobalFree(memory);
    return false;
}

// Another program may hold the clipboard open for a moment (Wine's clipboard
// manager does, whenever it serves an X client); the caller's time limit ends
// a wait that never succeeds.
void openClipboard(HWND window)
{
    while (!OpenClipboard(window))
        Sleep(10);
}

std::wstring clipboardText;
bool taken = false;

LRESULT CALLBACK offerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RENDERFORMAT:
        // The clipboard is open for the program that asks: no OpenClipboard.
        taken = putText(clipboardText);
        PostQuitMessage(taken ? 0 : 1);
        return 0;
    case WM_DESTROYCLIPBOARD:
        if (!taken)
            PostQuitMessage(1);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string command = argc == 2 ? argv[1] : "";
    if (command != "set" && command != "offer") {
        std::fprintf(stderr, "usage: %s set | offer   (the text on standard input)\n", argv[0]);
        return 2;
    }
    clipboardText = standardInputText();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = offerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LumarkoTestClipboard";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) {
        std::fprintf(stderr, "clipboard: no window: error %lu\n", GetLastError());
        return 1;
    }

    openClipboard(window);
    EmptyClipboard();
    if (command == "set")
        putText(clipboardText);
    else
        SetClipboardData(CF_UNICODETEXT, nullptr); // rendered when a program asks
    const bool put = IsClipboardFormatAvailable(CF_UNICODETEXT);
    CloseClipboard();
    if (!put) {
        std::fprintf(stderr, "clipboard: the clipboard did not take the text: error %lu\n", GetLastError());
        return 1;
    }
    if (command == "set")
        return 0;

    std::printf("offered\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    if (!taken)
        std::fprintf(stderr, "clipboard: the clipboard was emptied before a program took the text\n");
    return taken ? 0 : 1;
}
