#pragma once
// The Windows calls behind the platform layer, in plain C++ without Qt, so the
// command-line tool and the tests without Qt reach them too: the running
// program's window found by its title, the two messages other programs post
// to it, raising a window past the system's foreground lock, the single-
// instance mutex, COM for the user-interface thread, the settings' registry
// key, the shell's "open", WordPad for a text, the network browse dialog and
// the system menu. The rules they follow are in WindowsRegeln.h.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/WindowsRegeln.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The first top-level window, in Z order from the top, whose title passes
// TitelPasst; nullptr when none does.
HWND FensterSuchen(std::u16string_view text);

// Restores the window if it is minimised and makes it the foreground window,
// past the foreground lock where the system has one. True when it is the
// foreground window afterwards; the system may still refuse.
bool FensterNachVorn(HWND fenster);

// Posts the message, without waiting, to the window FensterSuchen finds for
// `titel`. False when there is no such window or the post failed. A request
// to come to the front lets that window's process take the foreground, which
// the starting process may hand on.
bool AnFensterSenden(std::u16string_view titel, unsigned nachricht);

// Removes the size command from the window's system menu: the user cannot
// resize it from there.
void GroessenBefehlEntfernen(HWND fenster);

// The single-instance mutex, created with initial ownership and held as long
// as the object lives.
class InstanzMutex {
public:
    explicit InstanzMutex(std::u16string_view name);
    ~InstanzMutex();
    InstanzMutex(const InstanzMutex&) = delete;
    InstanzMutex& operator=(const InstanzMutex&) = delete;

    // Another process of this logon holds it: this start is a second one.
    // When the mutex could not be created at all, the start is the first.
    bool LaeuftSchon() const { return schon_; }

private:
    HANDLE handle_ = nullptr;
    bool schon_ = false;
};

// COM as a single-threaded apartment for the calling thread (the shell's
// dialogs need it on the user-interface thread), released when the object
// ends.
class ComWohnung {
public:
    ComWohnung();
    ~ComWohnung();
    ComWohnung(const ComWohnung&) = delete;
    ComWohnung& operator=(const ComWohnung&) = delete;

private:
    bool initialisiert_ = false;
};

// A registry key under HKEY_CURRENT_USER, opened for reading and writing and
// created when missing; closed when the object ends.
class RegistrySchluessel {
public:
    struct Wert {
        std::uint32_t Typ;
        std::vector<std::byte> Daten;
    };

    RegistrySchluessel() = default;
    ~RegistrySchluessel();
    RegistrySchluessel(const RegistrySchluessel&) = delete;
    RegistrySchluessel& operator=(const RegistrySchluessel&) = delete;

    // The path without the root, with backslashes ("Software\Zeichenwandler").
    bool Oeffnen(std::u16string_view pfad);
    void Schliessen();
    bool Offen() const { return schluessel_ != nullptr; }

    // nullopt when the value does not exist or cannot be read.
    std::optional<Wert> Lesen(std::u16string_view name) const;
    bool Schreiben(std::u16string_view name, std::uint32_t typ, std::span<const std::byte> daten);

private:
    HKEY schluessel_ = nullptr;
};

// ShellExecuteW with "open", no folder and SW_SHOWNORMAL: a web or "mailto:"
// address to its default program, a program started with its command line.
// True when the shell took the request.
bool ShellAusfuehren(HWND besitzer, std::u16string_view datei, std::u16string_view parameter);

// Shows a text file in WordPad: a WordPad window that already shows it (by
// its class and title) comes to the front, otherwise WordPad is started with
// the quoted path.
bool InWordPadZeigen(HWND besitzer, const std::u16string& pfad);

// The shell's browse dialog over the network's printers, for a port string.
// False when the user cancelled; true when an item was chosen, and `pfad`
// then holds its file-system path without a trailing backslash, possibly
// empty. `warnen` shows the warning for a typed name the shell cannot resolve
// (nothing: a message box over the dialog). The current directory is the
// same afterwards as before.
bool ShellNetzwerkpfadWaehlen(std::u16string& pfad, const std::u16string& titel,
                              const std::u16string& hinweis,
                              const std::function<void(const std::u16string&)>& warnen = {});

// The browse dialog's flags: printers, a status line, an edit field whose
// text is checked, the resizable dialog.
inline constexpr unsigned BrowseFlags = 0x2074;

} // namespace zw
