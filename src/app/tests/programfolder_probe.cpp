// Prints the program folder as the program sees it, for the test that
// runs copies of this probe from unusual places.
#include <app/programfolder.h>

#include <cstdio>

int main()
{
    const auto folder = lumarko::programFolder().u8string();
    std::fwrite(folder.data(), 1, folder.size(), stdout);
    return 0;
}
