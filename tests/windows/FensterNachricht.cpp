// A small Windows program for the tests of the installed program under Wine:
// it speaks to the program's main window the way another program would.
//
//   fensternachricht.exe senden TITELENDE NACHRICHT
//       posts NACHRICHT (decimal or 0x...) with wParam 0 and lParam 0 to the
//       first top-level window, from the top of the Z order, whose title
//       ends with TITELENDE; prints that title
//   fensternachricht.exe zaehlen TITELENDE
//       prints how many visible top-level windows have such a title
//
// Exit codes: 0 done, 1 no such window, 2 wrong call, 3 the post failed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Fenster {
    HWND griff;
    std::wstring titel;
    bool sichtbar;
};

// EnumWindows walks the top-level windows from the top of the Z order down.
BOOL CALLBACK Sammeln(HWND griff, LPARAM daten) {
    wchar_t titel[1024];
    const int laenge = GetWindowTextW(griff, titel, int(std::size(titel)));
    reinterpret_cast<std::vector<Fenster>*>(daten)->push_back(
        Fenster{griff, std::wstring(titel, std::size_t(laenge > 0 ? laenge : 0)),
                IsWindowVisible(griff) != FALSE});
    return TRUE;
}

bool EndetMit(const std::wstring& titel, const std::wstring& ende) {
    return !ende.empty() && titel.size() >= ende.size() &&
           titel.compare(titel.size() - ende.size(), ende.size(), ende) == 0;
}

void Ausgeben(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), utf8.data(), n, nullptr,
                        nullptr);
    std::printf("%s\n", utf8.c_str());
}

int Falsch() {
    std::fprintf(stderr, "Aufruf: fensternachricht senden TITELENDE NACHRICHT\n"
                         "        fensternachricht zaehlen TITELENDE\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return Falsch();
    const std::wstring befehl = argv[1];
    const std::wstring ende = argv[2];
    std::vector<Fenster> fenster;
    EnumWindows(Sammeln, reinterpret_cast<LPARAM>(&fenster));

    if (befehl == L"zaehlen" && argc == 3) {
        int anzahl = 0;
        for (const Fenster& f : fenster)
            anzahl += f.sichtbar && EndetMit(f.titel, ende);
        std::printf("%d\n", anzahl);
        return 0;
    }
    if (befehl != L"senden" || argc != 4)
        return Falsch();
    wchar_t* rest = nullptr;
    const unsigned long nachricht = std::wcstoul(argv[3], &rest, 0);
    if (rest == argv[3] || *rest != L'\0' || nachricht == 0 || nachricht > 0xFFFF)
        return Falsch();
    for (const Fenster& f : fenster) {
        if (!EndetMit(f.titel, ende))
            continue;
        Ausgeben(f.titel);
        return PostMessageW(f.griff, UINT(nachricht), 0, 0) ? 0 : 3;
    }
    std::fprintf(stderr, "Kein Fenster, dessen Titel so endet.\n");
    return 1;
}
