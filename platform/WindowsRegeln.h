#pragma once
// The rules behind the Windows calls of the platform layer, as plain C++
// without the calls themselves: which window title names the running program,
// how registry values read as the program's strings and integers, how
// arguments become one command line, and what the network browse dialog's
// callback does with each of its messages. Kept apart from the calls so they
// are tested on every system, under Wine too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The messages other programs post to the main window: come to the front,
// and close as Datei > Beenden does (WM_USER + 200 and WM_USER + 100).
inline constexpr unsigned WmZeigen = 0x4C8;
inline constexpr unsigned WmBeenden = 0x464;

// A window title is read into a buffer of this many characters, its end
// included; so at most one less takes part in a comparison.
inline constexpr std::size_t TitelPuffer = 261;

// Whether a window title names the program: the first place the text occurs
// in the title is its very end. A title that holds the text twice (a document
// named after the program) does not; an empty title never does. Only the
// part of the title the buffer holds counts.
bool TitelPasst(std::u16string_view titel, std::u16string_view text);

// A path without one backslash at its end, as the port string keeps it.
std::u16string OhneBackslashAmEnde(std::u16string pfad);

// The two registry types the settings use (REG_SZ, REG_DWORD); a string
// stored as REG_EXPAND_SZ reads as a string too.
inline constexpr std::uint32_t RegText = 1;
inline constexpr std::uint32_t RegTextMitVariablen = 2;
inline constexpr std::uint32_t RegZahl = 4;

// A stored value as its type and bytes. nullopt: a value of another type,
// which the settings refuse. A string's bytes are UTF-16 and may or may not
// end with their terminator; a 32-bit integer is four little-endian bytes.
std::optional<std::u16string> RegistryText(std::uint32_t typ, std::span<const std::byte> daten);
std::optional<std::int32_t> RegistryZahl(std::uint32_t typ, std::span<const std::byte> daten);
// The bytes written for a string (UTF-16 with its terminator) and for an
// integer.
std::vector<std::byte> RegistryTextDaten(std::u16string_view text);
std::array<std::byte, 4> RegistryZahlDaten(std::int32_t zahl);

// The command line that hands each argument to a Windows program as it
// stands (the quoting the C runtime's parser undoes): an argument with a
// space, a tab or a quote, or an empty one, goes in quotes, a quote inside
// gets a backslash, and backslashes before a quote are doubled.
std::u16string Befehlszeile(std::span<const std::u16string> argumente);

// The title of the WordPad window that shows this file: its name without the
// folder, then " - WordPad".
std::u16string WordPadTitel(std::u16string_view pfad);

// The warning for a typed network name the shell cannot resolve, with the
// full path.
std::u16string NetzwerkWarnung(std::u16string_view pfad);

// The network browse dialog's callback, without the dialog. What it does to
// the dialog and the process goes through this interface; the program passes
// the dialog window, tests a recorder.
class BrowseFenster {
public:
    virtual ~BrowseFenster() = default;
    virtual void TitelSetzen(const std::u16string& titel) = 0;
    virtual void AuswahlSetzen(const std::u16string& pfad) = 0;
    virtual void StatusSetzen(const std::u16string& text) = 0;
    // The process's current directory.
    virtual void OrdnerSetzen(const std::u16string& ordner) = 0;
    // The typed text expanded against the current directory, at most 260
    // characters.
    virtual std::u16string VollerPfad(const std::u16string& eingabe) = 0;
    // The warning box; it returns when the user has closed it.
    virtual void Warnen(const std::u16string& text) = 0;
};

// What the dialog passes and keeps between the calls.
struct BrowseDaten {
    std::u16string Pfad;  // the preselection; afterwards the last path seen
    std::u16string Titel; // the dialog's caption
};

enum class BrowseMeldung {
    Initialisiert,    // the dialog is ready
    AuswahlGeaendert, // another item is selected
    EingabeUngueltig, // the user typed a name the shell cannot resolve
    Andere,
};

// One call of the callback. `text`: for AuswahlGeaendert the new item's
// file-system path (nullopt for an item without one), for EingabeUngueltig
// the typed text. Returns what the callback returns: 1 keeps the dialog open
// after a warning, otherwise 0.
int BrowseRueckruf(BrowseMeldung meldung, const std::optional<std::u16string>& text,
                   BrowseDaten& daten, BrowseFenster& fenster);

} // namespace zw
