/*
 * Wraps the Win32 calls the platform layer needs: finding a window by title and bringing it to the
 * foreground, posting the program's messages to a running instance, the instance mutex, COM for
 * the thread, a registry key handle, shell execution and the network folder dialog. The program's
 * UTF-16 strings are handed to the API by reinterpreting them as wchar_t, which the static_assert
 * ties to the same size. Each shell callback of the folder dialog goes through
 * BrowseRueckrufWindows into BrowseRueckruf, which sees the dialog only as a BrowseFenster; its
 * state is a BrowseZustand on ShellNetzwerkpfadWaehlen's stack, passed in lParam.
 */
#include "platform/WindowsAufrufe.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace zw {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

// Windows' wide strings are UTF-16, as the program's are.
const wchar_t* W(const std::u16string& text) {
    // The pointer lives only as long as text does. Callers first copy a string_view into a named
    // std::u16string, because a view need not end in a null.
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string U(const wchar_t* text) {
    return reinterpret_cast<const char16_t*>(text);
}

static_assert(BrowseFlags == (BIF_BROWSEFORPRINTER | BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE |
                              BIF_NEWDIALOGSTYLE));
static_assert(WmZeigen == WM_USER + 200 && WmBeenden == WM_USER + 100);

void NachVorn(HWND fenster) {
    BringWindowToTop(fenster);
    SetForegroundWindow(fenster);
}

} // namespace

HWND FensterSuchen(std::u16string_view text) {
    // Top-level windows are walked in Z order from the top, so the first match is the frontmost
    // window with such a title.
    for (HWND fenster = GetTopWindow(nullptr); fenster; fenster = GetWindow(fenster, GW_HWNDNEXT)) {
        wchar_t titel[TitelPuffer];
        // A longer title is cut to the buffer and compared as cut. Zero, meaning no title or a
        // failure, skips the window.
        const int laenge = GetWindowTextW(fenster, titel, int(TitelPuffer));
        if (laenge > 0 && TitelPasst(std::u16string_view(reinterpret_cast<const char16_t*>(titel),
                                                         std::size_t(laenge)),
                                     text))
            return fenster;
    }
    return nullptr;
}

bool FensterNachVorn(HWND fenster) {
    if (IsIconic(fenster))
        ShowWindow(fenster, SW_RESTORE);
    if (GetForegroundWindow() == fenster)
        return true;
    // Every Windows this program runs on has the foreground lock, so both
    // ways past it are always taken, none of the older systems' plain raise.
    // Joined to the input of the thread that has the foreground, the
    // window's thread may take it over.
    const DWORD vordergrund = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD eigener = GetWindowThreadProcessId(fenster, nullptr);
    bool vorn = false;
    // Detached again right after the raise, so the two threads share input state no longer than
    // needed.
    if (AttachThreadInput(eigener, vordergrund, TRUE)) {
        NachVorn(fenster);
        AttachThreadInput(eigener, vordergrund, FALSE);
        vorn = GetForegroundWindow() == fenster;
    }
    if (!vorn) {
        // Without a lock time-out the system lets any window come forward;
        // the user's value is back right after, and never written to the
        // profile.
        DWORD frist = 0;
        // frist keeps the user's time-out. SPI_SETFOREGROUNDLOCKTIMEOUT takes its value in
        // pvParam, so nullptr sets it to zero, and the restore passes the number cast to a
        // pointer.
        SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &frist, 0);
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
        NachVorn(fenster);
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                              reinterpret_cast<void*>(std::uintptr_t(frist)), SPIF_SENDCHANGE);
    }
    return GetForegroundWindow() == fenster;
}

bool AnFensterSenden(std::u16string_view titel, unsigned nachricht) {
    HWND fenster = FensterSuchen(titel);
    if (!fenster)
        return false;
    // Only a show request lets the receiving process take the foreground, which this process can
    // grant; a close request needs no such grant.
    if (nachricht == WmZeigen) {
        DWORD prozess = 0;
        GetWindowThreadProcessId(fenster, &prozess);
        AllowSetForegroundWindow(prozess);
    }
    // Posted rather than sent, so the call returns without waiting for the other program.
    return PostMessageW(fenster, nachricht, 0, 0) != FALSE;
}

void GroessenBefehlEntfernen(HWND fenster) {
    // FALSE gives the window's own copy of the system menu, so only this window loses the command.
    if (HMENU menue = GetSystemMenu(fenster, FALSE))
        DeleteMenu(menue, SC_SIZE, MF_BYCOMMAND);
}

InstanzMutex::InstanzMutex(std::u16string_view name) {
    const std::u16string n(name);
    handle_ = CreateMutexW(nullptr, TRUE, W(n));
    // Right after the call: anything in between may change the last error.
    schon_ = GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanzMutex::~InstanzMutex() {
    // The handle is held until destruction, so the mutex name exists as long as this object does.
    if (handle_)
        CloseHandle(handle_);
}

ComWohnung::ComWohnung() {
    // S_FALSE: already initialised on this thread, which also wants its
    // CoUninitialize.
    const HRESULT ergebnis = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE, a thread already in another COM model, fails SUCCEEDED, so no
    // CoUninitialize follows then.
    initialisiert_ = SUCCEEDED(ergebnis);
}

ComWohnung::~ComWohnung() {
    if (initialisiert_)
        CoUninitialize();
}

RegistrySchluessel::~RegistrySchluessel() {
    Schliessen();
}

bool RegistrySchluessel::Oeffnen(std::u16string_view pfad) {
    // Closing first lets Oeffnen be called again without leaving the earlier handle open.
    Schliessen();
    const std::u16string p(pfad);
    HKEY schluessel = nullptr;
    // RegCreateKeyExW opens the key or creates it; both read and write access must be granted, or
    // nothing is kept.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, W(p), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &schluessel, nullptr) != ERROR_SUCCESS)
        return false;
    schluessel_ = schluessel;
    return true;
}

void RegistrySchluessel::Schliessen() {
    if (schluessel_)
        RegCloseKey(schluessel_);
    // Reset to null so a second Schliessen, such as the destructor's after an explicit one, does
    // nothing.
    schluessel_ = nullptr;
}

std::optional<RegistrySchluessel::Wert> RegistrySchluessel::Lesen(std::u16string_view name) const {
    if (!schluessel_)
        return std::nullopt;
    const std::u16string n(name);
    DWORD typ = 0;
    DWORD groesse = 0;
    // The first call passes no buffer and only asks the size.
    if (RegQueryValueExW(schluessel_, W(n), nullptr, &typ, nullptr, &groesse) != ERROR_SUCCESS)
        return std::nullopt;
    Wert wert{};
    // The value may grow between asking its size and reading it.
    for (;;) {
        // Example: the value is 8 bytes at the first call and 12 at the read; the call gives
        // ERROR_MORE_DATA with gelesen at 12, and the loop resizes to 12 and reads again.
        wert.Daten.resize(groesse);
        DWORD gelesen = groesse;
        const LONG ergebnis = RegQueryValueExW(
            schluessel_, W(n), nullptr, &typ,
            groesse ? reinterpret_cast<BYTE*>(wert.Daten.data()) : nullptr, &gelesen);
        if (ergebnis == ERROR_MORE_DATA) {
            groesse = gelesen;
            continue;
        }
        if (ergebnis != ERROR_SUCCESS)
            return std::nullopt;
        wert.Typ = typ;
        // The read may return fewer bytes than the buffer holds, so the data is trimmed to what
        // was read.
        wert.Daten.resize(gelesen);
        return wert;
    }
}

bool RegistrySchluessel::Schreiben(std::u16string_view name, std::uint32_t typ,
                                   std::span<const std::byte> daten) {
    if (!schluessel_)
        return false;
    const std::u16string n(name);
    return RegSetValueExW(schluessel_, W(n), 0, typ, reinterpret_cast<const BYTE*>(daten.data()),
                          DWORD(daten.size())) == ERROR_SUCCESS;
}

bool ShellAusfuehren(HWND besitzer, std::u16string_view datei, std::u16string_view parameter) {
    const std::u16string d(datei);
    const std::u16string p(parameter);
    const auto ergebnis = reinterpret_cast<INT_PTR>(
        ShellExecuteW(besitzer, L"open", W(d), p.empty() ? nullptr : W(p), nullptr, SW_SHOWNORMAL));
    // Values up to 32 are the shell's error codes.
    return ergebnis > 32;
}

bool InWordPadZeigen(HWND besitzer, const std::u16string& pfad) {
    const std::u16string titel = WordPadTitel(pfad);
    // If WordPad already shows this file under its title, that window is raised instead of a
    // second one being started.
    if (HWND wordpad = FindWindowW(L"WordPadClass", W(titel))) {
        FensterNachVorn(wordpad);
        return true;
    }
    // The path is quoted so a path with spaces reaches WordPad as one argument.
    return ShellAusfuehren(besitzer, u"wordpad", u"\"" + pfad + u"\"");
}

namespace {

struct BrowseZustand {
    BrowseDaten daten;
    // A reference: the caller's function object outlives every callback, since SHBrowseForFolderW
    // returns only after the dialog has closed.
    const std::function<void(const std::u16string&)>& warnen;
};

// The dialog window as the callback's rules see it.
class BrowseDialog : public BrowseFenster {
public:
    BrowseDialog(HWND dialog, const std::function<void(const std::u16string&)>& warnen)
        : dialog_(dialog), warnen_(warnen) {}

    void TitelSetzen(const std::u16string& titel) override { SetWindowTextW(dialog_, W(titel)); }
    void AuswahlSetzen(const std::u16string& pfad) override {
        SendMessageW(dialog_, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(W(pfad)));
    }
    void StatusSetzen(const std::u16string& text) override {
        SendMessageW(dialog_, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(W(text)));
    }
    void OrdnerSetzen(const std::u16string& ordner) override {
        if (!ordner.empty())
            SetCurrentDirectoryW(W(ordner));
    }
    std::u16string VollerPfad(const std::u16string& eingabe) override {
        wchar_t puffer[MAX_PATH + 1];
        // The path is resolved against the current folder that OrdnerSetzen may have set. When the
        // buffer is too small the call returns the size it needs, so 300 is above MAX_PATH and the
        // typed text is returned unchanged.
        const DWORD laenge = GetFullPathNameW(W(eingabe), MAX_PATH + 1, puffer, nullptr);
        // Longer than the buffer: the warning names what was typed.
        return laenge > 0 && laenge <= MAX_PATH ? U(puffer) : eingabe;
    }
    void Warnen(const std::u16string& text) override {
        if (warnen_) {
            warnen_(text);
            return;
        }
        // Without a handler, the box is owned by the active window and takes that window's owner's
        // title, empty when there is no owner.
        HWND aktiv = GetActiveWindow();
        wchar_t titel[TitelPuffer] = {};
        if (HWND haupt = aktiv ? GetWindow(aktiv, GW_OWNER) : nullptr)
            GetWindowTextW(haupt, titel, int(TitelPuffer));
        MessageBoxW(aktiv, W(text), titel, MB_ICONWARNING | MB_OK);
    }

private:
    HWND dialog_;
    const std::function<void(const std::u16string&)>& warnen_;
};

int CALLBACK BrowseRueckrufWindows(HWND dialog, UINT nachricht, LPARAM wert, LPARAM daten) {
    auto& zustand = *reinterpret_cast<BrowseZustand*>(daten);
    BrowseDialog fenster(dialog, zustand.warnen);
    std::optional<std::u16string> text;
    BrowseMeldung meldung = BrowseMeldung::Andere;
    switch (nachricht) {
    case BFFM_INITIALIZED:
        meldung = BrowseMeldung::Initialisiert;
        break;
    case BFFM_SELCHANGED: {
        meldung = BrowseMeldung::AuswahlGeaendert;
        wchar_t pfad[MAX_PATH + 1] = {};
        // An item with no file-system path leaves text unset.
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(wert), pfad))
            text = U(pfad);
        break;
    }
    case BFFM_VALIDATEFAILEDW:
        meldung = BrowseMeldung::EingabeUngueltig;
        if (wert)
            text = U(reinterpret_cast<const wchar_t*>(wert));
        break;
    default:
        break;
    }
    // Nothing may leave a callback the shell called: a failed warning keeps
    // the dialog open.
    try {
        return BrowseRueckruf(meldung, text, zustand.daten, fenster);
    } catch (...) {
        // 1 answers a failed validation, 0 is the plain answer to every other message.
        return meldung == BrowseMeldung::EingabeUngueltig ? 1 : 0;
    }
}

} // namespace

bool ShellNetzwerkpfadWaehlen(std::u16string& pfad, const std::u16string& titel,
                              const std::u16string& hinweis,
                              const std::function<void(const std::u16string&)>& warnen) {
    wchar_t ordner[MAX_PATH + 1] = {};
    // The dialog's callback may change the process's current folder through OrdnerSetzen, so the
    // old one is saved here and restored at the end.
    const DWORD ordnerLaenge = GetCurrentDirectoryW(MAX_PATH + 1, ordner);

    // The start path is cut to MAX_PATH characters.
    BrowseZustand zustand{{pfad.substr(0, MAX_PATH), titel}, warnen};
    wchar_t anzeige[MAX_PATH + 1] = {};
    PIDLIST_ABSOLUTE wurzel = nullptr;
    // Without a network root, pidlRoot stays null and the dialog starts at the desktop.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_NETWORK, &wurzel)))
        wurzel = nullptr;

    BROWSEINFOW info{};
    info.hwndOwner = GetActiveWindow();
    info.pidlRoot = wurzel;
    info.pszDisplayName = anzeige;
    info.lpszTitle = W(hinweis);
    info.ulFlags = BrowseFlags;
    info.lpfn = BrowseRueckrufWindows;
    info.lParam = reinterpret_cast<LPARAM>(&zustand);
    PIDLIST_ABSOLUTE gewaehlt = SHBrowseForFolderW(&info);

    if (gewaehlt) {
        wchar_t gefunden[MAX_PATH + 1] = {};
        // A chosen item with no file-system path gives an empty path, yet still counts as chosen
        // in the return value.
        if (!SHGetPathFromIDListW(gewaehlt, gefunden))
            gefunden[0] = L'\0';
        pfad = OhneBackslashAmEnde(U(gefunden));
    }
    IMalloc* speicher = nullptr;
    // Both ID lists belong to the shell and are freed through its allocator.
    if (SUCCEEDED(SHGetMalloc(&speicher))) {
        if (wurzel)
            speicher->Free(wurzel);
        if (gewaehlt)
            speicher->Free(gewaehlt);
        speicher->Release();
    }
    // The saved folder is restored only if it fit the buffer.
    if (ordnerLaenge > 0 && ordnerLaenge <= MAX_PATH)
        SetCurrentDirectoryW(ordner);
    return gewaehlt != nullptr;
}

} // namespace zw
